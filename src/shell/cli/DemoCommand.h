#pragma once

#include "shell/cli/CliCommand.h"

// `demo`: creates the clinic's application database and the demo project
// designed against it (see DemoProjectBuilder), for the signed-in user. The
// database and the site folder go under --output, else under the user's data
// folder. The site's users get the password of --site-password, else of
// PALOMIR_SITE_PASSWORD, else a generated one shown once.
//
// A second run on the same repository is refused (the demo project already
// exists, or its database file does), and changes nothing. Writes the new
// project's number to standard output.
class DemoCommand : public CliCommand
{
  public:
    static constexpr const char *sitePasswordVariable = "PALOMIR_SITE_PASSWORD";

    CliCommandSyntax syntax() const override;
    void run(const CliArguments &arguments, CliContext &context) override;
};
