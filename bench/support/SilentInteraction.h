#pragma once

#include "platform/UserInteraction.h"

#include <cstdio>
#include <optional>

// Nobody to talk to: a benchmark answers every question "no" and prints any
// message, which would be a fault of the benchmark.
class SilentInteraction : public UserInteraction
{
  protected:
    void doShowMessage(const QString &text, MessageKind, const QString &) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    bool doAskYesNo(const QString &, Answer, const QString &) override { return false; }
    std::optional<QString> doAskText(const QString &, const QString &, Echo, const QString &) override
    {
        return std::nullopt;
    }
    void doReportProgress(int, int, const QString &) override {}
};
