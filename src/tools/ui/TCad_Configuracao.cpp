/*
 * Builds the system configuration dialog over the Configuracao row set. One tab holds browser
 * program paths, each a line edit with a file picker. The other holds the model database location
 * and credentials. Every edit is bound to its column through a RowSetTextBinding kept in
 * m_bindings by column name, which is how pathEdit, pathChosen and gravar reach a box. gravar
 * commits every binding, then saves the row, and emits saved only when all of that succeeds.
 */
#include "tools/ui/TCad_Configuracao.h"

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "shell/ui/RowSetTextBinding.h"
#include "tools/BrowserSettings.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TCad_Configuracao::TCad_Configuracao(TDados &dados, UserInteraction &interaction, QWidget *parent)
    : QDialog(parent), m_dados(dados), m_interaction(interaction)
{
    setObjectName(QStringLiteral("Cad_Configuracao"));
    setWindowTitle(QStringLiteral("Configuração do Sistema"));
    resize(640, 320);
    RowSet &configuracao = dados.rowSet(QStringLiteral("Configuracao"));
    BrowserSettings::ensureRow(configuracao);

    auto *tabs = new QTabWidget;
    auto *navegadores = new QWidget;
    auto *grid = new QGridLayout(navegadores);
    const QList<QPair<QString, QString>> browsers{
        {QStringLiteral("FIREFOX"), QStringLiteral("Mozila Firefox")},
        {QStringLiteral("EXPLORER"), QStringLiteral("Internet Explorer")},
        {QStringLiteral("CHROME"), QStringLiteral("Chrome")},
        {QStringLiteral("OPERA"), QStringLiteral("Opera")},
        {QStringLiteral("NETSCAPE"), QStringLiteral("NetScape")},
        {QStringLiteral("SAFARI"), QStringLiteral("Safari (Apple)")}};
    int row = 0;
    for (const auto &[column, caption] : browsers) {
        auto *edit = new QLineEdit;
        edit->setObjectName(column);
        edit->setMaxLength(100);
        // The binding is stored under its column name; the picker, pathEdit and gravar look it up
        // by that name.
        m_bindings.insert(column, new RowSetTextBinding(configuracao, column, edit, interaction));
        auto *pick = new QToolButton;
        pick->setText(QStringLiteral("..."));
        pick->setToolTip(QStringLiteral("Escolher o programa: ") + caption);
        // Column and caption are captured by value because the structured bindings refer to the
        // local list, which ends with the constructor.
        connect(pick, &QToolButton::clicked, this, [this, column, caption] {
            const QString path = QFileDialog::getOpenFileName(this, caption);
            // A cancelled file dialog returns an empty path, so the column is left as it was.
            if (!path.isEmpty())
                pathChosen(column, path);
        });
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(pick, row, 2);
        ++row;
    }
    // Stretching the row after the last one keeps the boxes at the top; with six browsers that is
    // row 6.
    grid->setRowStretch(row, 1);
    tabs->addTab(navegadores, QStringLiteral("Navegadores"));

    // The model database of ready-made tables ("Baixar Unidade").
    auto *modelos = new QWidget;
    auto *form = new QGridLayout(modelos);
    const QList<QPair<QString, QString>> model{
        {QStringLiteral("MODELOS"), QStringLiteral("Banco de Modelos (arquivo ou servidor/porta:caminho)")},
        {QStringLiteral("MODELOSUSUARIO"), QStringLiteral("Usuário")},
        {QStringLiteral("MODELOSSENHA"), QStringLiteral("Senha")}};
    row = 0;
    for (const auto &[column, caption] : model) {
        auto *edit = new QLineEdit;
        edit->setObjectName(column);
        // Only the password box hides its text; its value is bound and stored like the others.
        if (column == QLatin1String("MODELOSSENHA"))
            edit->setEchoMode(QLineEdit::Password);
        m_bindings.insert(column, new RowSetTextBinding(configuracao, column, edit, interaction));
        form->addWidget(new QLabel(caption), row, 0);
        form->addWidget(edit, row, 1);
        ++row;
    }
    form->setRowStretch(row, 1);
    tabs->addTab(modelos, QStringLiteral("Modelos"));

    auto *gravarButton = new QPushButton(QStringLiteral("Gravar as Configurações"));
    gravarButton->setObjectName(QStringLiteral("GravarConfiguracoes"));
    connect(gravarButton, &QPushButton::clicked, this, [this] { gravar(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(gravarButton, 0, Qt::AlignRight);
}

QLineEdit *TCad_Configuracao::pathEdit(const QString &column) const
{
    RowSetTextBinding *binding = m_bindings.value(column);
    return binding ? qobject_cast<QLineEdit *>(binding->editor()) : nullptr;
}

void TCad_Configuracao::pathChosen(const QString &column, const QString &path)
{
    try {
        // The box is refreshed only when setPath returns true; on a database error the message is
        // shown and the box keeps its text.
        if (BrowserSettings::setPath(m_dados.rowSet(QStringLiteral("Configuracao")), column, path))
            m_bindings.value(column)->refresh();
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    }
}

bool TCad_Configuracao::gravar()
{
    try {
        // Bindings are committed in hash order, not tab order; the first that returns false ends
        // gravar with false before BrowserSettings::save runs.
        for (RowSetTextBinding *binding : std::as_const(m_bindings)) {
            if (!binding->commit())
                return false;
        }
        if (!BrowserSettings::save(m_dados.rowSet(QStringLiteral("Configuracao"))))
            return false;
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
        return false;
    }
    // Reached only after every commit and the save succeeded.
    emit saved();
    return true;
}
