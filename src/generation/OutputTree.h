#pragma once

#include "platform/TextEncoding.h"

#include <QString>

class TDados;
class UserInteraction;

// Where every generated file goes and how it is encoded. No generator opens
// files itself: each builds its whole text in memory and hands it here.
//
// R is the project folder (PROJETO.CAMINHO). Two families of files:
// - Bootstrap (page folders, extensao, etiqueta, javascript, connection,
//   menus and support files): the part of the path below R is lower-cased;
//   the text is UTF-8 when TIPOCHARSET is "UTF-8", windows-1252 otherwise,
//   with or without a byte-order mark as each generator says. R itself keeps
//   its case, so a project folder with capitals still receives the files.
// - Classic (ASP.NET, classic report, chart, login and vertical-menu pages,
//   WAP, desktop project, the classic shared files): paths as stored,
//   windows-1252.
// Repository values may hold Windows separators; every "\" becomes "/".
//
// Files are replaced without asking. A file goes only into a folder that
// exists (generators create their page folder first, one level at a time);
// the project folder itself is created, with its parents, on the first write.
class OutputTree
{
  public:
    enum class Family { Bootstrap, Classic };
    enum class ByteOrderMark { Without, With };

    // One file ready to be written: where (below R) and its bytes' encoding.
    struct File
    {
        Family family = Family::Bootstrap;
        QString relative;
        QString text;
        TextEncoding::Encoding encoding = TextEncoding::Encoding::Windows1252;
    };

    OutputTree(const QString &projectFolder, const QString &charset, UserInteraction &interaction);
    // R and TIPOCHARSET of the current `Projeto` row.
    static OutputTree forCurrentProject(TDados &dados);

    // R with "/" separators and no trailing separator.
    QString root() const { return m_root; }
    QString charset() const { return m_charset; }
    bool isUtf8() const;

    // The page folder below R: C/D, or D when C is blank (as stored).
    static QString pageFolder(const QString &caminho, const QString &tabelaPadrao);
    // Joins path pieces below R with "/", dropping blank pieces.
    static QString join(const QStringList &pieces);

    // The full path a relative path of the family is written to.
    QString path(Family family, const QString &relative) const;
    bool exists(Family family, const QString &relative) const;

    // Bootstrap file in the project's character set.
    File bootstrapFile(const QString &relative, const QString &text, ByteOrderMark mark) const;
    // Bootstrap file that is UTF-8 whatever the character set (the PHP
    // report family, the form sheet).
    File utf8File(const QString &relative, const QString &text, ByteOrderMark mark) const;
    // Classic file: path as stored, windows-1252.
    File classicFile(const QString &relative, const QString &text) const;

    // Creates R/relative when it is missing, one level only (its parent must
    // exist). On failure shows "Não foi possível criar o diretório: " and the
    // path, and answers false; the caller goes on and its write then fails.
    bool ensureFolder(const QString &relative, Family family = Family::Bootstrap);

    // Writes the file. On failure shows failureMessage (nothing when it is
    // empty) and answers false, so the caller can go on with its next file.
    bool write(const File &file, const QString &failureMessage);
    // Writes the file; on failure throws GenerationError with the file
    // system's reason, for writers whose failure ends the command.
    void writeOrThrow(const File &file);
    // Writes the file; false with the reason in *error on failure.
    bool tryWrite(const File &file, QString *error);

  private:
    bool ensureRoot() const;
    QString relativeFor(Family family, const QString &relative) const;

    QString m_root;
    QString m_charset;
    UserInteraction &m_interaction;
};
