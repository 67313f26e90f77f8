/*
 * Puts the terminal front end into practice: text is written to the output descriptor as UTF-8,
 * and answers are read one byte at a time from the input descriptor. Each question is written
 * first, and only then is canAsk() checked, so that without a terminal the refusal still follows
 * the prompt in the log. Hidden prompts wrap readLine() in an EchoOff guard, which restores the
 * terminal settings on every way out of the read.
 */
#include "platform/TerminalUserInteraction.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Messages may break lines the Windows way, with a lone carriage return.
QString forTerminal(const QString &text)
{
    // Order matters: "a\r\nb" must become "a\nb"; replacing the lone carriage returns first would
    // turn it into "a\n\nb".
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(u'\r', u'\n');
    return result;
}

QString withTitle(const QString &text, const QString &title)
{
    // Only the text is converted; a non-empty title gives "Title: text".
    return title.isEmpty() ? forTerminal(text) : title + QLatin1String(": ") + forTerminal(text);
}

// Switches the terminal's echo off for the life of the object.
class EchoOff
{
  public:
    // When tcgetattr fails (the descriptor is not a terminal), m_active stays false and the
    // destructor leaves the descriptor alone.
    explicit EchoOff(int fd) : m_fd(fd)
    {
        if (tcgetattr(m_fd, &m_saved) != 0)
            return;
        termios silent = m_saved;
        // Only the ECHO bit is cleared; every other local mode, line editing included, keeps its
        // value.
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        m_active = tcsetattr(m_fd, TCSANOW, &silent) == 0;
    }
    ~EchoOff()
    {
        if (m_active)
            tcsetattr(m_fd, TCSANOW, &m_saved);
    }
    // Copies are refused so that the saved settings are put back once.
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

  private:
    int m_fd;
    termios m_saved{};
    bool m_active = false;
};

} // namespace

TerminalUserInteraction::TerminalUserInteraction(int inputFd, int outputFd)
    : m_inputFd(inputFd), m_outputFd(outputFd)
{
}

void TerminalUserInteraction::doShowMessage(const QString &text, MessageKind kind, const QString &title)
{
    // Without a title, the kind picks a heading; Information then shows the bare text.
    QString heading = title;
    if (heading.isEmpty() && kind == MessageKind::Error)
        heading = QStringLiteral("Erro");
    else if (heading.isEmpty() && kind == MessageKind::Warning)
        heading = QStringLiteral("Aviso");
    write(withTitle(text, heading) + u'\n');
}

bool TerminalUserInteraction::doAskYesNo(const QString &question, Answer defaultAnswer, const QString &title)
{
    const bool yesByDefault = defaultAnswer == Answer::Yes;
    // The capital letter marks the answer a bare Enter gives.
    const QString choices = yesByDefault ? QStringLiteral(" [S/n] ") : QStringLiteral(" [s/N] ");
    write(withTitle(question, title) + choices);
    // With no terminal the written "n" matches the false returned, whatever the default was.
    if (!canAsk()) {
        write(QStringLiteral("n (sem terminal para responder)\n"));
        return false;
    }
    for (;;) {
        const std::optional<QByteArray> line = readLine(Echo::Normal);
        // End of input before any character ends the prompt line and answers No.
        if (!line) {
            write(QStringLiteral("\n"));
            return false;
        }
        const QString answer = QString::fromUtf8(*line).trimmed().toLower();
        // The answer is trimmed first, so a line of only spaces also takes the default.
        if (answer.isEmpty())
            return yesByDefault;
        if (answer == u"s" || answer == u"sim" || answer == u"y" || answer == u"yes")
            return true;
        if (answer == u"n" || answer == u"não" || answer == u"nao" || answer == u"no")
            return false;
        // Any other answer repeats the prompt; the loop ends only on a recognised word or on end
        // of input.
        write(QStringLiteral("Responda s ou n:") + choices);
    }
}

std::optional<QString> TerminalUserInteraction::doAskText(const QString &prompt, const QString &initialText,
                                                          Echo echo, const QString &title)
{
    QString shown = withTitle(prompt, title);
    // The initial text is shown only when echoed, so the default of a hidden prompt never reaches
    // the screen.
    if (echo == Echo::Normal && !initialText.isEmpty())
        shown += QStringLiteral(" [%1]").arg(initialText);
    write(shown + QLatin1String(": "));
    if (!canAsk()) {
        write(QStringLiteral("(sem terminal para responder)\n"));
        return std::nullopt;
    }
    const std::optional<QByteArray> line = readLine(echo);
    // Hidden input did not echo the Enter, and end of input wrote none, so the line is ended here.
    if (echo == Echo::Hidden || !line)
        write(QStringLiteral("\n"));
    if (!line)
        return std::nullopt;
    const QString answer = QString::fromUtf8(*line);
    // Unlike the yes/no reply this one is not trimmed; an empty line keeps initialText, for hidden
    // prompts too.
    return answer.isEmpty() ? initialText : answer;
}

void TerminalUserInteraction::doReportProgress(int current, int total, const QString &text)
{
    // Example: 3, 10, "Copiando" gives "[3/10] Copiando".
    write(QStringLiteral("[%1/%2] %3\n").arg(current).arg(total).arg(forTerminal(text)));
}

bool TerminalUserInteraction::canAsk() const
{
    // Only input is checked; output may be redirected without stopping questions.
    return isatty(m_inputFd) == 1;
}

void TerminalUserInteraction::write(const QString &text) const
{
    const QByteArray bytes = text.toUtf8();
    qsizetype done = 0;
    // A single ::write may take only part of the bytes, so it loops. EINTR retries; any other
    // failure drops the rest silently.
    while (done < bytes.size()) {
        const ssize_t written =
            ::write(m_outputFd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        done += written;
    }
}

// One line without its end; nothing at the end of input before any character.
// Read a byte at a time so no input meant for a later question is swallowed.
std::optional<QByteArray> TerminalUserInteraction::readLine(Echo echo) const
{
    // Held in an optional so that echo is switched off only for hidden prompts and restored on
    // every return below.
    std::optional<EchoOff> silence;
    if (echo == Echo::Hidden)
        silence.emplace(m_inputFd);
    QByteArray line;
    for (;;) {
        char c = 0;
        const ssize_t got = ::read(m_inputFd, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        // A read error counts as end of input: a partial line is still returned, and an empty one
        // gives nothing.
        if (got <= 0)
            return line.isEmpty() ? std::nullopt : std::optional<QByteArray>(line);
        if (c == '\n')
            break;
        line += c;
    }
    // Drops the carriage return that input typed with CRLF line ends leaves before the newline.
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}
