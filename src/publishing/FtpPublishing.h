#pragma once

#include "publishing/FtpPublisher.h"
#include "publishing/FtpSettings.h"
#include "publishing/PublishRequest.h"

#include <optional>

class TDados;

// The two publishing commands on the current project: "FTP" (`BotaoFTPClick`,
// the current page's files) and "Enviar FTP" (`BitBtnFTPMenuClick`, the PHP
// menu files). They read the project's FTP settings and the current rows,
// send through FtpPublisher and tell the user how it went: a project without
// an FTP server gets the message that says so, a failure its reason and the
// summary, a classic or WAP page and the menus "Arquivos enviados com
// sucesso!".
class FtpPublishing
{
  public:
    struct Workspace
    {
        PublishRequest::ShownTab shownTab = PublishRequest::ShownTab::Page;
        bool sendEverything = false;
        QString installationFolder;
        FtpSettings::Security security = FtpSettings::Security::TlsWhenOffered;
        QString caFile; // extra certificate authorities (tests, private servers)
    };

    explicit FtpPublishing(TDados &dados) : m_dados(dados) {}

    // Nothing when the command did not start (no server in the project).
    std::optional<PublishSummary> BotaoFTPClick(const Workspace &workspace, FtpPublisher::Observer *observer = nullptr);
    std::optional<PublishSummary> BitBtnFTPMenuClick(const Workspace &workspace,
                                                     FtpPublisher::Observer *observer = nullptr);

    // The project's settings (FTP, PORTAFTP, USUARIOFTP, SENHAFTP, PASTADESTINO).
    FtpSettings settings(const Workspace &workspace) const;
    // The current project, system and page as the planner needs them.
    PublishRequest request(const Workspace &workspace) const;

  private:
    std::optional<PublishSummary> run(const PublishPlan &plan, const Workspace &workspace, bool announceSuccess,
                                      FtpPublisher::Observer *observer);
    bool hasServer() const;

    TDados &m_dados;
};
