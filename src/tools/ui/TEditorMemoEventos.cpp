/*
 * Edits one event column of the current field row in the memo that FieldColumnDialog binds, and
 * offers a second tab listing the "FuncoesPadroes" row set with the description of its current
 * row. mudancaDeCor and adicionar both work on the column chosen through setColumn. Every database
 * step goes through run, which turns a FirebirdError into a message and a false result.
 */
#include "tools/ui/TEditorMemoEventos.h"

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/RowSetTextBinding.h"
#include "tools/EventEditing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TEditorMemoEventos::TEditorMemoEventos(TDados &dados, UserInteraction &interaction, QWidget *parent)
    : FieldColumnDialog(dados, interaction, parent), m_pages(new QTabWidget),
      m_title(new QLabel(QStringLiteral("Editor de Eventos"))), m_description(new QLabel)
{
    setObjectName(QStringLiteral("EditorMemoEventos"));
    setWindowTitle(QStringLiteral("Editor de Eventos"));
    resize(720, 520);
    // Opened only if it is closed, so the function grid and the description label have rows to
    // show.
    RowSet &library = dados.rowSet(QStringLiteral("FuncoesPadroes"));
    if (!library.isOpen())
        library.open();

    auto *funcao = new QWidget;
    m_title->setObjectName(QStringLiteral("TituloEvento"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    memo()->setObjectName(QStringLiteral("MemoEvento"));
    auto *cor = new QPushButton(QStringLiteral("Mudanca de Cor"));
    connect(cor, &QPushButton::clicked, this, [this] { mudancaDeCor(); });
    auto *funcaoLayout = new QVBoxLayout(funcao);
    funcaoLayout->addWidget(m_title);
    funcaoLayout->addWidget(memo(), 1);
    funcaoLayout->addWidget(cor, 0, Qt::AlignLeft);
    m_pages->addTab(funcao, QStringLiteral("Função"));

    auto *lista = new QWidget;
    m_functions = new RowSetGrid(library,
                                 {{QStringLiteral("NOME"), QStringLiteral("NOME"), QStringLiteral("NOME"), false},
                                  {QStringLiteral("ARQUIVO"), QStringLiteral("ARQUIVO"), QStringLiteral("ARQUIVO"),
                                   false}},
                                 interaction);
    m_functions->setObjectName(QStringLiteral("GridFuncoesPadroes"));
    m_description->setObjectName(QStringLiteral("DescricaoFuncao"));
    m_description->setWordWrap(true);
    // Captures the row set by reference, so it relies on TDados keeping that row set alive as long
    // as the dialog exists. The label is empty when the row set is closed or has no current row.
    const auto describe = [this, &library] {
        m_description->setText(library.isOpen() && library.currentRow() >= 0
                                   ? library.value(QStringLiteral("DESCRICAO")).toString()
                                   : QString());
    };
    // Connected to the row set's signal, with the dialog as context, so the label follows every
    // move of the current function.
    connect(&library, &RowSet::currentRowChanged, this, describe);
    // Run once here so the label is right before the first row change.
    describe();
    auto *adicionarButton = new QPushButton(QStringLiteral("Adicionar"));
    connect(adicionarButton, &QPushButton::clicked, this, [this] { adicionar(); });
    auto *listaLayout = new QVBoxLayout(lista);
    listaLayout->addWidget(m_functions, 1);
    listaLayout->addWidget(m_description);
    listaLayout->addWidget(adicionarButton, 0, Qt::AlignLeft);
    m_pages->addTab(lista, QStringLiteral("Lista de Funções"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(okCancelButtons());
}

void TEditorMemoEventos::setColumn(const QString &column)
{
    m_column = column;
    m_title->setText(column);
    // The memo is bound through FieldColumnDialog to this column of the current field row.
    bindColumn(column);
}

bool TEditorMemoEventos::run(const std::function<bool()> &command)
{
    try {
        // Only FirebirdError is caught; any other exception passes through to the caller.
        return command();
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    }
    return false;
}

void TEditorMemoEventos::mudancaDeCor()
{
    // With no value there is nothing to apply, and the field row is not put into edit.
    const std::optional<QString> value = EventEditing::mudancaDeCor(m_column);
    if (!value)
        return;
    run([this, &value] {
        RowSet &campos = m_dados.Campos();
        // Both the edit and the write must come back Done. Otherwise the lambda returns false and
        // the memo is not refreshed.
        if (campos.edit() != RowSet::Outcome::Done || campos.setValue(m_column, *value) != RowSet::Outcome::Done)
            return false;
        // The value was written to the row set, not the memo, so the memo is refreshed from the
        // row.
        binding()->refresh();
        return true;
    });
}

bool TEditorMemoEventos::adicionar()
{
    // Without a bound column there is nothing to commit to, and binding() would be used below.
    if (!binding())
        return false;
    // The memo's text is committed to the field row first, so EventEditing sees what the user
    // typed. A failed commit skips the add.
    const bool added = run([this] { return binding()->commit() && EventEditing::adicionar(m_dados, m_column); });
    // Refreshed whether or not the add worked, so the memo shows what the row now holds.
    binding()->refresh();
    // Returns to the Função tab so the edited event is in view.
    m_pages->setCurrentIndex(0);
    return added;
}
