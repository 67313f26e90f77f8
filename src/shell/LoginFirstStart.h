#pragma once

#include <QString>

#include <optional>

#include "platform/ConnectionParameters.h"

class UserInteraction;
struct Session;

// Gets the repository ready before anybody signs in. On the very first start
// (the configured repository is a local file that is not there yet) it asks
// for the password of user 1, the administrator, creates the repository with
// that user and, when the person left the password blank, shows the
// generated one exactly once. On every later start it brings the
// repository's schema up to date.
class LoginFirstStart
{
  public:
    static const QString title;
    static const QString passwordPrompt; // %1: the repository file
    static const QString confirmPrompt;
    static const QString passwordsDiffer;
    static const QString generatedPasswordNotice; // %1: the password

    LoginFirstStart(const ConnectionParameters &repository, const Session &session,
                    UserInteraction &interaction);

    // Whether run() will create the repository (and so ask for a password).
    bool isFirstStart() const;

    // False when the repository cannot be used: the person cancelled the
    // password prompt (nothing was created), or creating or upgrading it
    // failed (the reason has been shown).
    bool run();

  private:
    // Nothing when the person cancelled; an empty text asks for a generated password.
    std::optional<QString> askAdministratorPassword();

    ConnectionParameters m_repository;
    const Session &m_session;
    UserInteraction &m_interaction;
};
