/*
 * Installs two signal connections between row sets that the rule context holds. The first rewrites
 * MenuLateral's filter line with the key of the current Sistema row, and refreshes MenuLateral
 * when it is open. The second opens JavaScript when Paginas moves from Inactive to Browse.
 * following() catches database errors from either and shows them, so no exception leaves a slot.
 */
#include "repository/RowSetFollowers.h"

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/RowSetDefinitions.h"
#include "repository/RuleContext.h"

#include <functional>
#include <memory>

namespace {

// Signals carry no exceptions: the follower tells the user itself.
void following(RowSet &follower, const std::function<void()> &work)
{
    // Only FirebirdError is caught and shown; any other exception passes on.
    try {
        work();
    } catch (const FirebirdError &error) {
        follower.interaction().showMessage(error.message(), UserInteraction::MessageKind::Error);
    }
}

} // namespace

void RowSetFollowers::install()
{
    RowSet &sistema = m_context.rowSet(QStringLiteral("Sistema"));
    RowSet &menuLateral = m_context.rowSet(QStringLiteral("MenuLateral"));
    // The index is read once, at install time.
    const int filterLine = RowSetDefinitions::byName(QStringLiteral("MenuLateral")).filterLine;
    QObject::connect(
        &sistema, &RowSet::currentRowChanged, &menuLateral, [&sistema, &menuLateral, filterLine](int row) {
            if (row < 0)
                return;
            const QVariant system = sistema.value(QStringLiteral("INDICE"));
            if (system.isNull())
                return;
            // A key read from the repository, an integer: safe inside the statement.
            const QString line =
                QStringLiteral("WHERE PROJETO = :PROJETO AND SISTEMA = %1").arg(system.toLongLong());
            // An unchanged line skips both the rewrite and the refresh.
            if (menuLateral.selectLines().value(filterLine) == line)
                return;
            menuLateral.setSelectLine(filterLine, line);
            if (menuLateral.isOpen())
                following(menuLateral, [&menuLateral] { menuLateral.refresh(); });
        });

    RowSet &paginas = m_context.rowSet(QStringLiteral("Paginas"));
    RowSet &javaScript = m_context.rowSet(QStringLiteral("JavaScript"));
    // Held through a shared pointer so the copied lambda keeps the last state between signals,
    // starting from Paginas' state at install.
    auto previous = std::make_shared<RowSet::State>(paginas.state());
    QObject::connect(
        &paginas, &RowSet::stateChanged, &javaScript, [&javaScript, previous](RowSet::State state) {
            const bool opened = *previous == RowSet::State::Inactive && state == RowSet::State::Browse;
            *previous = state;
            if (opened && !javaScript.isOpen())
                following(javaScript, [&javaScript] { javaScript.open(); });
        });
}
