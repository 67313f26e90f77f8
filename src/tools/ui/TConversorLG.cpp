/*
 * Converts a pasted source text with the word rules of its language, edits the languages and their
 * rules in grids, and lists the project's saved conversions, each on its own tab. The constructor
 * builds the tabs, opens the "Linguagem" and "DefLinguagem" row sets if they are closed, and fills
 * the two language choices with direct queries. converter loads the rules of the chosen source
 * language into "DefLinguagem" and passes them to LanguageConverter. exportar and salvarFonte hand
 * the editors' text to ConvertedSources. "Fontes" is reopened on every window activation, and a
 * double click copies its current row back into the editors.
 */
#include "tools/ui/TConversorLG.h"

#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/RowSetTextBinding.h"
#include "tools/ConvertedSources.h"
#include "tools/LanguageConverter.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds a grid column that uses the same name for its first two members and decodes the caption
// as UTF-8. Columns are editable unless editable is passed as false.
GridColumn column(const char *name, const char *caption, bool editable = true)
{
    return {QLatin1String(name), QLatin1String(name), QString::fromUtf8(caption), editable};
}

// Refills a combo with DESCRICAO as the text and INDICE as the data, ordered by description. The
// filter line goes between FROM and ORDER BY. The previous choice is restored by INDICE when it is
// still listed; otherwise the first added language stays current.
void fillLanguages(TDados &dados, QComboBox *combo, const QString &filter)
{
    // Saved before clear, because clear drops the current item.
    const QVariant kept = combo->currentData();
    combo->clear();
    // Each clause is joined as its own line. An empty filter only adds a blank line, which leaves
    // the statement valid.
    FirebirdStatement query(dados.TransBancoProjeto(),
                            QStringList{QStringLiteral("SELECT INDICE, DESCRICAO"), QStringLiteral("FROM LINGUAGEM"),
                                        filter, QStringLiteral("ORDER BY DESCRICAO"), QStringLiteral("ASC")}
                                .join(u'\n'));
    query.execute();
    while (query.next())
        combo->addItem(query.value(1).toString(), query.value(0));
    query.close();
    // findData returns -1 when the kept value was invalid or that language is no longer listed.
    const int again = combo->findData(kept);
    if (again >= 0)
        combo->setCurrentIndex(again);
}

} // namespace

TConversorLG::TConversorLG(TDados &dados, UserInteraction &interaction, QWidget *parent)
    : QDialog(parent), m_dados(dados), m_interaction(interaction), m_tabs(new QTabWidget)
{
    setObjectName(QStringLiteral("ConversorLG"));
    setWindowTitle(QStringLiteral("Conversor de Linguagens"));
    resize(1000, 680);
    m_tabs->addTab(buildConversor(), QStringLiteral("Conversor"));
    m_tabs->addTab(buildDefinicoes(), QStringLiteral("Def. de Conversão"));
    m_tabs->addTab(buildFontes(), QStringLiteral("Fontes"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    // The grids of the second tab are already built over these row sets. They are opened only when
    // closed, so a row set that is already open keeps its rows and position.
    for (const char *name : {"Linguagem", "DefLinguagem"}) {
        RowSet &rows = dados.rowSet(QLatin1String(name));
        if (!rows.isOpen())
            rows.open();
    }
    // The combos exist by this point because buildConversor created them in the constructor's
    // first addTab.
    reloadLanguages();
}

QWidget *TConversorLG::buildConversor()
{
    auto *page = new QWidget;
    m_origem = new QComboBox;
    m_origem->setObjectName(QStringLiteral("LinguagemOrigem"));
    m_destino = new QComboBox;
    m_destino->setObjectName(QStringLiteral("LinguagemDestino"));
    m_memoOrigem = new QPlainTextEdit;
    m_memoOrigem->setObjectName(QStringLiteral("MemoOrigem"));
    m_memoDestino = new QPlainTextEdit;
    m_memoDestino->setObjectName(QStringLiteral("MemoDestino"));
    // The edits start with "Descricao" and "Arquivo" as their actual text, not as placeholders.
    // Input is capped at 100 and 40 characters.
    m_descricao = new QLineEdit(QStringLiteral("Descricao"));
    m_descricao->setObjectName(QStringLiteral("w_Descricao"));
    m_descricao->setMaxLength(100);
    m_arquivo = new QLineEdit(QStringLiteral("Arquivo"));
    m_arquivo->setObjectName(QStringLiteral("w_Arquivo"));
    m_arquivo->setMaxLength(40);
    auto *converterButton = new QPushButton(QStringLiteral("Converter"));
    auto *exportarButton = new QPushButton(QStringLiteral("Exportar "));
    auto *salvarButton = new QPushButton(QStringLiteral("Salvar Fonte"));
    connect(converterButton, &QPushButton::clicked, this, [this] { converter(); });
    connect(exportarButton, &QPushButton::clicked, this, [this] { exportar(); });
    connect(salvarButton, &QPushButton::clicked, this, [this] { salvarFonte(); });

    auto *choices = new QFormLayout;
    choices->addRow(QStringLiteral("Linguagem de Origem"), m_origem);
    choices->addRow(QStringLiteral("Linguagem de Destino"), m_destino);
    choices->addRow(QStringLiteral("Descrição"), m_descricao);
    choices->addRow(QStringLiteral("Arquivo"), m_arquivo);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {converterButton, exportarButton, salvarButton})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto *memos = new QSplitter(Qt::Horizontal);
    memos->addWidget(m_memoOrigem);
    memos->addWidget(m_memoDestino);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    layout->addWidget(memos, 1);
    return page;
}

QWidget *TConversorLG::buildDefinicoes()
{
    // INDICE is read-only in both grids, and every other column listed is editable through
    // RowSetGrid.
    auto *languages = new RowSetGrid(m_dados.rowSet(QStringLiteral("Linguagem")),
                                     {column("INDICE", "INDICE", false), column("DESCRICAO", "DESCRICAO")},
                                     m_interaction);
    languages->setObjectName(QStringLiteral("GridLinguagem"));
    auto *rules = new RowSetGrid(m_dados.rowSet(QStringLiteral("DefLinguagem")),
                                 {column("INDICE", "INDICE", false), column("PALAVRAO", "PALAVRAO"),
                                  column("LINGUAGEMD", "LINGUAGEMD"), column("DESCRICAO", "DESCRICAO", false),
                                  column("PALAVRAD", "PALAVRAD")},
                                 m_interaction);
    rules->setObjectName(QStringLiteral("GridDefLinguagem"));
    auto *split = new QSplitter(Qt::Horizontal);
    split->addWidget(languages);
    split->addWidget(rules);
    // The rules grid gets twice the stretch of the languages grid.
    split->setStretchFactor(1, 2);
    return split;
}

QWidget *TConversorLG::buildFontes()
{
    RowSet &fontes = m_dados.rowSet(QStringLiteral("Fontes"));
    m_fontes = new RowSetGrid(fontes,
                              {column("ID", "ID", false), column("PROJETO", "PROJETO", false),
                               column("DESCRICAO", "DESCRICAO"), column("ARQUIVO", "ARQUIVO")},
                              m_interaction);
    m_fontes->setObjectName(QStringLiteral("GridFontes"));
    auto *conteudo = new QPlainTextEdit;
    conteudo->setObjectName(QStringLiteral("CONTEUDO"));
    conteudo->setReadOnly(true);
    // The binding shows the CONTEUDO column of the current "Fontes" row in the read-only box and
    // follows it as the row changes.
    new RowSetTextBinding(fontes, QStringLiteral("CONTEUDO"), conteudo, m_interaction);
    connect(m_fontes, &QAbstractItemView::doubleClicked, this, [this] { carregarFonte(); });
    auto *split = new QSplitter(Qt::Vertical);
    split->addWidget(m_fontes);
    split->addWidget(conteudo);
    return split;
}

void TConversorLG::reloadLanguages()
{
    try {
        // The source choice lists every language, while the destination lists only rows whose
        // DESCRICAO is 'PHP'.
        fillLanguages(m_dados, m_origem, QString());
        fillLanguages(m_dados, m_destino, QStringLiteral("WHERE DESCRICAO = 'PHP'"));
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    }
}

bool TConversorLG::event(QEvent *event)
{
    // Each activation shows the saved conversions of the project open now.
    if (event->type() == QEvent::WindowActivate) {
        try {
            RowSet &fontes = m_dados.rowSet(QStringLiteral("Fontes"));
            // Closing first and reopening only when the project has a current row means that,
            // without one, the grid shows no rows rather than another project's rows.
            fontes.close();
            if (m_dados.Projeto().isOpen() && m_dados.Projeto().currentRow() >= 0)
                fontes.open();
        } catch (const FirebirdError &error) {
            m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
        }
    }
    // The event is always passed on, so normal activation handling still happens after the reload.
    return QDialog::event(event);
}

void TConversorLG::converter()
{
    // rules stays empty when no source language is chosen or the choice is not found in
    // "Linguagem". convert then runs with no rules.
    QList<LanguageConverter::Rule> rules;
    try {
        RowSet &linguagem = m_dados.rowSet(QStringLiteral("Linguagem"));
        const QVariant chosen = m_origem->currentData();
        if (chosen.isValid() && linguagem.locate(QStringLiteral("INDICE"), chosen)) {
            RowSet &definicoes = m_dados.rowSet(QStringLiteral("DefLinguagem"));
            // DefLinguagem is closed before its INDICE parameter changes and is reopened
            // afterwards, so it holds only the rules of the chosen language.
            definicoes.close();
            definicoes.setParameter(QStringLiteral("INDICE"), chosen);
            definicoes.open();
            rules = LanguageConverter::rules(definicoes);
        }
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
        // On a database error the destination memo keeps its previous text.
        return;
    }
    m_memoDestino->setPlainText(LanguageConverter::convert(m_memoOrigem->toPlainText(), rules));
}

bool TConversorLG::exportar()
{
    // Writes the converted text under the file name typed in Arquivo. The result is whatever
    // ConvertedSources::exportText reports.
    return ConvertedSources(m_dados, m_interaction).exportText(m_arquivo->text(), m_memoDestino->toPlainText());
}

bool TConversorLG::salvarFonte()
{
    bool saved = false;
    try {
        // Saves the description, the file name, the source text and the converted text together. A
        // Firebird error is shown and counts as not saved.
        saved = ConvertedSources(m_dados, m_interaction)
                    .save({m_descricao->text(), m_arquivo->text(), m_memoOrigem->toPlainText(),
                           m_memoDestino->toPlainText()});
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    }
    return saved;
}

void TConversorLG::carregarFonte()
{
    RowSet &fontes = m_dados.rowSet(QStringLiteral("Fontes"));
    // Does nothing when "Fontes" is closed or has no current row.
    if (!fontes.isOpen() || fontes.currentRow() < 0)
        return;
    // Fills the editors from the same fields that salvarFonte sends: ORIGEM goes to the source
    // memo and CONTEUDO to the converted one.
    m_memoOrigem->setPlainText(fontes.value(QStringLiteral("ORIGEM")).toString());
    m_memoDestino->setPlainText(fontes.value(QStringLiteral("CONTEUDO")).toString());
    m_arquivo->setText(fontes.value(QStringLiteral("ARQUIVO")).toString());
    m_descricao->setText(fontes.value(QStringLiteral("DESCRICAO")).toString());
    // Switches to the Conversor tab so the loaded text is in view.
    m_tabs->setCurrentIndex(0);
}
