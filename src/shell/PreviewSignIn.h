#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

class PhpDevServer;

// The sign-in of the local preview: generated pages are guarded by the
// site's session, so a preview of any page but the sign-in would land on the
// sign-in. The preview server alone loads a small PHP file kept in this
// object's private temporary folder (never in the generated site) before
// every page, and carries a random token made for this run in its
// environment. The first request of a page with the token opens the site's
// session for the preview user, as the site's own sign-in does, and goes on
// to the same page without it; a request without the token, or with another
// one, is left to the page's own guard.
//
// The preview user is the active site user whose e-mail the variable
// PALOMIR_PREVIEW_USER names, else the site's first active user with every
// right (user 1 or a super administrator).
class PreviewSignIn
{
  public:
    static const char *const tokenVariable;  // the server's environment
    static const char *const userVariable;   // e-mail of the preview user
    static const char *const tokenParameter; // in the page's address

    PreviewSignIn();

    // Writes the private file and puts a new token into the environment of
    // the next server; false, with the reason, when the private folder could
    // not be written (the preview then goes on without the sign-in).
    bool prepare(QProcessEnvironment &environment, QString *error);
    // Makes the server, started with that environment, load the file.
    void applyTo(PhpDevServer &server) const;

    struct Outcome
    {
        QString address; // what the browser opens
        QString note;    // for the status bar: as whom, or why not signed in
        bool signedIn = false;
    };
    // Asks the running server who the preview user of the page is (without
    // opening a session). When there is one the address carries the token;
    // otherwise it is the page's own address and the note tells why.
    Outcome open(const QString &pageAddress) const;

    // The private file the server loads; empty before prepare.
    QString prependFile() const { return m_file; }

  private:
    QTemporaryDir m_folder;
    QByteArray m_token;
    QString m_file;
};
