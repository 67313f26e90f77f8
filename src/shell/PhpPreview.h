#pragma once

#include "shell/PreviewSignIn.h"

#include <QString>

#include <memory>

class PhpDevServer;
class UserInteraction;

// The local preview of a PHP project: PHP's built-in server on 127.0.0.1,
// on a free port, serving the project folder with the same private Firebird
// root as the designer (so the pages open the embedded application database
// while the designer holds it). One server at a time; it is reused while it
// serves the same folder and stopped with the object. A page's address opens
// it signed in as the preview user (PreviewSignIn), so the preview shows the
// page and not the site's sign-in.
class PhpPreview
{
  public:
    explicit PhpPreview(UserInteraction &interaction);
    ~PhpPreview();
    PhpPreview(const PhpPreview &) = delete;
    PhpPreview &operator=(const PhpPreview &) = delete;

    static const QString missingFolder; // %1: the folder

    // Where a generated page lives below the project folder: C/D/N.php, the
    // path in lower case as the generators write it.
    static QString pagePath(const QString &caminho, const QString &tabelaPadrao, const QString &nomeArquivo);

    // The address of the file below the project folder, starting the server
    // when needed. Empty, after telling the user why, when the folder does
    // not exist or PHP could not be started. For a page, the address signs
    // the browser in once when the site has a preview user.
    QString address(const QString &projectFolder, const QString &relativePath);
    // What the last address means for the sign-in, for the status bar:
    // as whom the page opens, or why it opens on the sign-in. Empty for the
    // site's root.
    QString note() const { return m_note; }

    bool isServing() const;
    QString servedFolder() const { return m_folder; }
    const PreviewSignIn &signIn() const { return m_signIn; }
    void stop();

  private:
    UserInteraction &m_interaction;
    PreviewSignIn m_signIn;
    std::unique_ptr<PhpDevServer> m_server;
    QString m_folder;
    QString m_note;
};
