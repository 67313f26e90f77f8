/*
 * Tests how OutputTree turns a family and a relative path into a file below a project folder,
 * picks the bytes for each family and character set, makes folders and writes files. Each test
 * builds a tree on a fresh temporary folder and checks paths, bytes on disk and what
 * RecordingUserInteraction recorded. Files are first built with bootstrapFile, classicFile or
 * utf8File, then handed to write, which takes the message to show on failure, or to writeOrThrow,
 * which throws GenerationError. Folders come from ensureFolder, which lower-cases like the
 * bootstrap family unless given another family.
 */
#include "support/RecordingUserInteraction.h"

#include "generation/GenerationError.h"
#include "generation/OutputTree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Family = OutputTree::Family;
using Mark = OutputTree::ByteOrderMark;

// Yields an empty array when the file cannot be opened, so a missing file never equals the
// non-empty bytes the tests expect.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets its own temporary folder and its own recorder, so messages never leak from one
// test into the next.
class OutputTreeTest : public ::testing::Test
{
  protected:
    // A project folder with capitals in its name, as users make them.
    QString root() const { return temp.filePath(QStringLiteral("Projetos/Clínica Nova")); }
    // Creates nothing on disk: the project folder first appears when ensureFolder or write needs
    // it, as PageFolderIsCreatedOneLevelOnly checks.
    OutputTree tree(const QString &charset = QStringLiteral("UTF-8"))
    {
        return OutputTree(root(), charset, ui);
    }

    QTemporaryDir temp;
    RecordingUserInteraction ui;
};

TEST_F(OutputTreeTest, PathsOfEachFamily)
{
    struct Case
    {
        const char *name;
        Family family;
        QString projectFolder;
        QString relative;
        QString expected; // below the temporary folder
    };
    // Worked example: bootstrap "Cadastro/CLIENTES/Clientes_Tela.php" under "Sites/Clínica"
    // becomes "Sites/Clínica/cadastro/clientes/clientes_tela.php"; only the relative part is
    // lower-cased.
    const Case cases[] = {
        {"bootstrap lower-cases below the project folder only", Family::Bootstrap,
         QStringLiteral("Sites/Clínica"), QStringLiteral("Cadastro/CLIENTES/Clientes_Tela.php"),
         QStringLiteral("Sites/Clínica/cadastro/clientes/clientes_tela.php")},
        {"classic keeps the stored case", Family::Classic, QStringLiteral("Sites/Clínica"),
         QStringLiteral("Login.ASP"), QStringLiteral("Sites/Clínica/Login.ASP")},
        {"windows separators become slashes", Family::Bootstrap, QStringLiteral("Sites\\Loja\\"),
         QStringLiteral("Cadastros\\Produtos\\lista.php"),
         QStringLiteral("Sites/Loja/cadastros/produtos/lista.php")},
        {"blank pieces and edge slashes are dropped", Family::Classic, QStringLiteral("Sites/Loja/"),
         QStringLiteral("/wap/index.wml"), QStringLiteral("Sites/Loja/wap/index.wml")},
    };
    for (const Case &c : cases) {
        // Each case roots its own tree at the case's project folder instead of root(), so the
        // folder's separators and trailing slash are under test too.
        const OutputTree t(temp.filePath(c.projectFolder), QStringLiteral("UTF-8"), ui);
        // The expected path is compared in slash form, matching what path returns.
        EXPECT_EQ(t.path(c.family, c.relative), QDir::fromNativeSeparators(temp.filePath(c.expected)))
            << c.name;
    }
    EXPECT_EQ(OutputTree::pageFolder(QStringLiteral("Cadastro"), QStringLiteral("CLIENTES")),
              QStringLiteral("Cadastro/CLIENTES"));
    // A whitespace-only first part is dropped together with its slash.
    EXPECT_EQ(OutputTree::pageFolder(QStringLiteral("  "), QStringLiteral("CLIENTES")),
              QStringLiteral("CLIENTES"));
}

// The project folder keeps its capitals: lower-casing it would send the files
// to another folder (Linux names are case-sensitive).
TEST_F(OutputTreeTest, BootstrapFilesLandInsideAProjectFolderWithCapitals)
{
    OutputTree t = tree();
    // With no family given, "Cadastro" is made as "cadastro", which is where the bootstrap write
    // below looks for it.
    ASSERT_TRUE(t.ensureFolder(QStringLiteral("Cadastro")));
    ASSERT_TRUE(t.ensureFolder(QStringLiteral("Cadastro/CLIENTES")));
    ASSERT_TRUE(t.write(
        t.bootstrapFile(QStringLiteral("Cadastro/CLIENTES/N.php"), QStringLiteral("x"), Mark::Without),
        QStringLiteral("falhou")));
    EXPECT_TRUE(QFile::exists(root() + QStringLiteral("/cadastro/clientes/n.php")));
    // Guards against the project folder being lower-cased as well, which would create a second
    // folder.
    EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("projetos/clínica nova"))));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(OutputTreeTest, EncodingOfEachFamilyAndCharacterSet)
{
    // One character whose UTF-8 form has two bytes and whose ANSI form has one, so the bytes on
    // disk show which encoding was used.
    const QString text = QStringLiteral("ç");
    struct Case
    {
        const char *name;
        QString charset;
        // Takes the tree so that each file is built by the tree made for that case's character
        // set.
        std::function<OutputTree::File(const OutputTree &)> file;
        QByteArray expected;
    };
    const Case cases[] = {
        {"UTF-8 without mark", QStringLiteral("UTF-8"),
         [&](const OutputTree &t) { return t.bootstrapFile(QStringLiteral("a.php"), text, Mark::Without); },
         QByteArray("\xC3\xA7")},
        {"UTF-8 with mark", QStringLiteral("UTF-8"),
         [&](const OutputTree &t) { return t.bootstrapFile(QStringLiteral("b.html"), text, Mark::With); },
         QByteArray("\xEF\xBB\xBF\xC3\xA7")},
        {"ISO character set writes the ANSI code page, no mark", QStringLiteral("ISO-8859-1"),
         [&](const OutputTree &t) { return t.bootstrapFile(QStringLiteral("c.html"), text, Mark::With); },
         QByteArray("\xE7")},
        {"ISO-8859-15 too", QStringLiteral("ISO-8859-15"),
         [&](const OutputTree &t) { return t.bootstrapFile(QStringLiteral("d.php"), text, Mark::Without); },
         QByteArray("\xE7")},
        {"classic family is ANSI even for a UTF-8 project", QStringLiteral("UTF-8"),
         [&](const OutputTree &t) { return t.classicFile(QStringLiteral("E.asp"), text); },
         QByteArray("\xE7")},
        {"report family is UTF-8 whatever the character set", QStringLiteral("ISO-8859-1"),
         [&](const OutputTree &t) { return t.utf8File(QStringLiteral("f.php"), text, Mark::With); },
         QByteArray("\xEF\xBB\xBF\xC3\xA7")},
    };
    for (const Case &c : cases) {
        OutputTree t = tree(c.charset);
        const OutputTree::File file = c.file(t);
        ASSERT_TRUE(t.write(file, QStringLiteral("falhou"))) << c.name;
        // Reads the file back through path, so the test follows the same mapping the write used.
        EXPECT_EQ(readAll(t.path(file.family, file.relative)), c.expected) << c.name;
    }
}

TEST_F(OutputTreeTest, ExistingFilesAreReplacedWithoutAsking)
{
    OutputTree t = tree();
    ASSERT_TRUE(t.write(t.classicFile(QStringLiteral("common.asp"), QStringLiteral("primeiro")), QString()));
    ASSERT_TRUE(t.write(t.classicFile(QStringLiteral("common.asp"), QStringLiteral("segundo")), QString()));
    EXPECT_EQ(readAll(root() + QStringLiteral("/common.asp")), QByteArray("segundo"));
    // No events means the user was never asked about replacing the file.
    EXPECT_TRUE(ui.events().isEmpty());
}

// A folder that cannot be made is reported with its lower-cased path; the
// write into it fails with the caller's message and the next file is written.
TEST_F(OutputTreeTest, FolderThatCannotBeCreatedIsReportedAndGenerationGoesOn)
{
    OutputTree t = tree();
    // A regular file named "bloqueio" stops any folder from being made below it, whatever the
    // process's rights.
    ASSERT_TRUE(
        t.write(t.classicFile(QStringLiteral("bloqueio"), QStringLiteral("um arquivo comum")), QString()));
    // Root may create anything: a folder under a regular file still cannot be made.
    EXPECT_FALSE(t.ensureFolder(QStringLiteral("bloqueio/CLIENTES"), Family::Classic));
    // The default family lower-cases the whole relative path, giving the second message's
    // "bloqueio/clientes".
    EXPECT_FALSE(t.ensureFolder(QStringLiteral("Bloqueio/CLIENTES")));
    // The write does not make the missing folder; it shows exactly the caller's message.
    EXPECT_FALSE(t.write(
        t.bootstrapFile(QStringLiteral("bloqueio/clientes/n.php"), QStringLiteral("x"), Mark::Without),
        QStringLiteral("Página de Listagem não pode ser Criada! Arquivo pode estar protegido (Somente "
                       "Leitura)")));
    // An earlier failure leaves the tree usable for the following files.
    EXPECT_TRUE(t.write(t.bootstrapFile(QStringLiteral("depois.php"), QStringLiteral("x"), Mark::Without),
                        QStringLiteral("falhou")));
    EXPECT_EQ(
        ui.messages(),
        (QStringList{QStringLiteral("Não foi possível criar o diretório: ") + root() +
                         QStringLiteral("/bloqueio/CLIENTES"),
                     QStringLiteral("Não foi possível criar o diretório: ") + root() +
                         QStringLiteral("/bloqueio/clientes"),
                     QStringLiteral("Página de Listagem não pode ser Criada! Arquivo pode estar protegido "
                                    "(Somente Leitura)")}));
    EXPECT_TRUE(QFile::exists(root() + QStringLiteral("/depois.php")));
}

// Page folders are made one level at a time; only the project folder itself
// is made with its parents.
TEST_F(OutputTreeTest, PageFolderIsCreatedOneLevelOnly)
{
    OutputTree t = tree();
    EXPECT_FALSE(QDir(root()).exists());
    // Fails because "cadastros" is missing, yet the project folder itself is made with its parents
    // first.
    EXPECT_FALSE(t.ensureFolder(QStringLiteral("cadastros/clientes")));
    EXPECT_TRUE(QDir(root()).exists());
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Não foi possível criar o diretório: ") + root() +
                                         QStringLiteral("/cadastros/clientes")});
    EXPECT_TRUE(t.ensureFolder(QStringLiteral("cadastros")));
    EXPECT_TRUE(t.ensureFolder(QStringLiteral("cadastros/clientes")));
    // Asking again for an existing folder still succeeds.
    EXPECT_TRUE(t.ensureFolder(QStringLiteral("cadastros/clientes"))); // already there
}

TEST_F(OutputTreeTest, ReadOnlyFileIsNotReplaced)
{
    OutputTree t = tree();
    // Built before the first write, so this file carries "novo" while the disk holds "antigo".
    const OutputTree::File file =
        t.bootstrapFile(QStringLiteral("conexao.php"), QStringLiteral("novo"), Mark::Without);
    ASSERT_TRUE(t.write(
        t.bootstrapFile(QStringLiteral("conexao.php"), QStringLiteral("antigo"), Mark::Without), QString()));
    const QString path = root() + QStringLiteral("/conexao.php");
    // Dropping the owner's write permission makes the later open for writing fail.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // The failed write leaves the old bytes untouched and records only the caller's message.
    EXPECT_FALSE(t.write(file, QStringLiteral("protegido")));
    EXPECT_EQ(readAll(path), QByteArray("antigo"));
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("protegido")});
    // The throwing variant reports the same failure as a GenerationError.
    EXPECT_THROW(t.writeOrThrow(file), GenerationError);
}

TEST_F(OutputTreeTest, ProjectWithoutFolderWritesNothing)
{
    // A whitespace-only project folder leaves nowhere to write, so every operation below fails.
    OutputTree t(QStringLiteral("  "), QStringLiteral("UTF-8"), ui);
    EXPECT_FALSE(
        t.write(t.classicFile(QStringLiteral("x.asp"), QStringLiteral("x")), QStringLiteral("falhou")));
    EXPECT_FALSE(t.ensureFolder(QStringLiteral("cadastros")));
    EXPECT_THROW(t.writeOrThrow(t.classicFile(QStringLiteral("x.asp"), QStringLiteral("x"))),
                 GenerationError);
}

} // namespace
