#pragma once

#include <QString>

// Where and how the publisher reaches the client's web server: the
// project's FTP, PORTAFTP, USUARIOFTP, SENHAFTP and PASTADESTINO, plus the
// security choice the designer keeps outside the project.
struct FtpSettings
{
    enum class Security {
        // Explicit TLS (AUTH TLS) when the server offers it, plain FTP otherwise.
        TlsWhenOffered,
        // Explicit TLS or nothing: a server without TLS is refused before the
        // password is sent.
        TlsRequired,
    };

    QString host;
    int port = 21;
    QString user;
    QString password; // never logged, never shown
    QString remoteBase; // PASTADESTINO, blanks around it removed
    Security security = Security::TlsWhenOffered;
    // Certificate authorities to trust besides the system's (a file in PEM);
    // empty: the system's alone.
    QString caFile;
    // Tries per file; a broken transfer resumes where the server stopped.
    int attempts = 3;

    // PASTADESTINO + "/" + relative when PASTADESTINO is given, else relative.
    QString remotePath(const QString &relative) const;
};
