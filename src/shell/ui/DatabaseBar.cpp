/*
 * Builds the database bar: two group boxes, source and destination, each holding path, dialect,
 * user and password line edits with an open and a close button. Clicks on those buttons are
 * re-emitted as the bar's four request signals, and the bar opens nothing itself. source() and
 * destination() read the boxes back into Connections::DatabaseBar values at the moment they are
 * called. setSource() and setDestination() write such values into the boxes, so a stored
 * connection can be shown and read back.
 */
#include "shell/ui/DatabaseBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Makes a line edit with optional starting text and an object name, so it can be found with
// QObject::findChild. A width of zero or less leaves the width unbounded, as with the two path
// boxes.
QLineEdit *box(const char *name, const QString &text = QString(), int width = 0)
{
    auto *edit = new QLineEdit(text);
    edit->setObjectName(QString::fromLatin1(name));
    if (width > 0)
        edit->setMaximumWidth(width);
    return edit;
}

} // namespace

// The widgets are built here with no parent and become children of the group boxes when the side
// lambda adds them to their layouts. Both dialects start at "3", both users at "SYSDBA" and both
// passwords empty.
DatabaseBar::DatabaseBar(QWidget *parent)
    : QWidget(parent), m_path(box("w_Path")), m_sourceDialect(box("w_DialetoOrigem", QStringLiteral("3"), 40)),
      m_sourceUser(box("w_Usr1", QStringLiteral("SYSDBA"), 110)), m_sourcePassword(box("w_Senha1", QString(), 110)),
      m_database(box("w_BancoDados")), m_destinationDialect(box("w_DialetoDestino", QStringLiteral("3"), 40)),
      m_destinationUser(box("w_Usr2", QStringLiteral("SYSDBA"), 110)),
      m_destinationPassword(box("w_Senha2", QString(), 110)),
      m_openSource(new QPushButton(QStringLiteral("Abrir"))), m_openDestination(new QPushButton(QStringLiteral("Abrir")))
{
    setObjectName(QStringLiteral("PainelBancos"));
    // Password echo mode only masks the display; text() still returns the plain password to
    // source() and destination().
    m_sourcePassword->setEchoMode(QLineEdit::Password);
    m_destinationPassword->setEchoMode(QLineEdit::Password);
    m_openSource->setObjectName(QStringLiteral("AbrirTabelaOrigem"));
    m_openSource->setToolTip(QStringLiteral("Abre o banco de origem e lista as suas tabelas"));
    m_openDestination->setObjectName(QStringLiteral("AbrirTabelaDestino"));
    m_openDestination->setToolTip(QStringLiteral("Abre o banco de destino e lista as suas tabelas"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    // Builds one side of the bar. The path caption and box fill row 0 across columns 0 to 5, the
    // dialect, user and password pairs share row 1, and open and close stack in column 6. Because
    // the grid is installed on the group, the group takes ownership of every widget passed in.
    auto side = [](const QString &title, QLineEdit *path, const QString &pathCaption, QLineEdit *dialect,
                   QLineEdit *user, QLineEdit *password, QPushButton *open, QPushButton *close) {
        auto *group = new QGroupBox(title);
        auto *grid = new QGridLayout(group);
        grid->addWidget(new QLabel(pathCaption), 0, 0);
        grid->addWidget(path, 0, 1, 1, 5);
        grid->addWidget(new QLabel(QStringLiteral("Dialeto")), 1, 0);
        grid->addWidget(dialect, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Usuário")), 1, 2);
        grid->addWidget(user, 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("Senha")), 1, 4);
        grid->addWidget(password, 1, 5);
        grid->addWidget(open, 0, 6);
        grid->addWidget(close, 1, 6);
        return group;
    };
    // The close buttons are not kept as members, so code outside the bar reaches them only through
    // the close signals; only the open buttons have accessors.
    auto *closeSource = new QPushButton(QStringLiteral("Fechar"));
    closeSource->setToolTip(QStringLiteral("Fecha o banco de origem"));
    auto *closeDestination = new QPushButton(QStringLiteral("Fechar"));
    closeDestination->setToolTip(QStringLiteral("Fecha o banco de destino"));
    layout->addWidget(side(QStringLiteral("Pasta de Banco de Dados (Origem)"), m_path, QStringLiteral("caminho"),
                           m_sourceDialect, m_sourceUser, m_sourcePassword, m_openSource, closeSource));
    layout->addWidget(side(QStringLiteral("Arquivo de Banco de Dados Firebird  (Destino)"), m_database,
                           QStringLiteral("Banco de Dados"), m_destinationDialect, m_destinationUser,
                           m_destinationPassword, m_openDestination, closeDestination));
    // Each click is forwarded unchanged as a signal of the bar, and the bar keeps no connection
    // state of its own.
    connect(m_openSource, &QPushButton::clicked, this, &DatabaseBar::openSourceRequested);
    connect(closeSource, &QPushButton::clicked, this, &DatabaseBar::closeSourceRequested);
    connect(m_openDestination, &QPushButton::clicked, this, &DatabaseBar::openDestinationRequested);
    connect(closeDestination, &QPushButton::clicked, this, &DatabaseBar::closeDestinationRequested);
}

// The four values go in as path, dialect, user and password. setSource() writes bar.database back
// into the path box, so a source() and setSource() pair round-trips.
Connections::DatabaseBar DatabaseBar::source() const
{
    return {m_path->text(), m_sourceDialect->text(), m_sourceUser->text(), m_sourcePassword->text()};
}

Connections::DatabaseBar DatabaseBar::destination() const
{
    return {m_database->text(), m_destinationDialect->text(), m_destinationUser->text(), m_destinationPassword->text()};
}

// Each box is overwritten, including with empty strings, so fields of the value that are left
// unset clear the box rather than keep its old text.
void DatabaseBar::setSource(const Connections::DatabaseBar &bar)
{
    m_path->setText(bar.database);
    m_sourceDialect->setText(bar.dialect);
    m_sourceUser->setText(bar.user);
    m_sourcePassword->setText(bar.password);
}

void DatabaseBar::setDestination(const Connections::DatabaseBar &bar)
{
    m_database->setText(bar.database);
    m_destinationDialect->setText(bar.dialect);
    m_destinationUser->setText(bar.user);
    m_destinationPassword->setText(bar.password);
}
