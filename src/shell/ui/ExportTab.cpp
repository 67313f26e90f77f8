#include "shell/ui/ExportTab.h"

#include "shell/ui/UnavailableCommand.h"
#include "shell/ui/WorkspaceContext.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

ExportTab::ExportTab(WorkspaceContext &context, QWidget *parent) : QWidget(parent), m_generator(new QLineEdit)
{
    setObjectName(QStringLiteral("ExportarDados"));
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    for (const auto &[name, caption] :
         {std::pair{"BitBtn2", "Inserir dados para o Destino"}, std::pair{"BitBtn13", "Inserir ou Atualizar o Destino"},
          std::pair{"BitBtn4", "Atualizar o Destino"}, std::pair{"Mais", "+"}, std::pair{"Menos", "-"},
          std::pair{"ExportarGenerator", "Exportar Generator"}}) {
        auto *button = new QPushButton(QString::fromUtf8(caption));
        button->setObjectName(QString::fromLatin1(name));
        UnavailableCommand::bind(button, context.interaction);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto *form = new QFormLayout;
    auto *key = new QLineEdit;
    key->setObjectName(QStringLiteral("w_Chave"));
    m_generator->setObjectName(QStringLiteral("w_Generator"));
    m_generator->setToolTip(QStringLiteral("Caso nao Exista Generator associado para um trigger na tabela\n"
                                           "Favor limpar o nome do Generator"));
    auto *useGenerator = new QCheckBox(QStringLiteral("Usar Generator"));
    useGenerator->setObjectName(QStringLiteral("CheckBox1"));
    auto *trigger = new QLineEdit;
    trigger->setObjectName(QStringLiteral("w_Trigger"));
    auto *triggerLabel = new QLabel(QStringLiteral("Trigger de Inserção"));
    connect(useGenerator, &QCheckBox::toggled, trigger, [trigger, triggerLabel](bool ticked) {
        trigger->setVisible(!ticked);
        triggerLabel->setVisible(!ticked);
    });
    form->addRow(QStringLiteral("Chave"), key);
    form->addRow(QStringLiteral("Generator"), m_generator);
    form->addRow(useGenerator);
    form->addRow(triggerLabel, trigger);
    layout->addLayout(form);
    auto *warning = new QLabel(QStringLiteral("ATENÇÃO! Tabelas com quantidade de Campos Diferentes"));
    warning->setStyleSheet(QStringLiteral("color: red"));
    warning->hide();
    layout->addWidget(warning);

    auto grid = [&context](const QStringList &titles, const char *name, const QString &save) {
        auto *panel = new QWidget;
        auto *panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(0, 0, 0, 0);
        auto *table = new QTableWidget(0, int(titles.size()));
        table->setObjectName(QString::fromLatin1(name));
        table->setHorizontalHeaderLabels(titles);
        auto *row = new QHBoxLayout;
        for (const QString &caption : {QStringLiteral("Organizar por Campo"), save, QStringLiteral("...")}) {
            auto *button = new QPushButton(caption);
            if (caption == QLatin1String("..."))
                button->setToolTip(QStringLiteral("Ler esquema"));
            UnavailableCommand::bind(button, context.interaction,
                                     caption == QLatin1String("...") ? QStringLiteral("Ler esquema") : caption);
            row->addWidget(button);
        }
        row->addStretch(1);
        panelLayout->addLayout(row);
        panelLayout->addWidget(table, 1);
        return panel;
    };
    auto *split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral("SplitterExportar"));
    split->addWidget(grid({QStringLiteral("Ordem"), QStringLiteral("Campo"), QStringLiteral("Tipo"),
                           QStringLiteral("Tamanho")},
                          "Tab1", QStringLiteral("Gravar Esquema da Planilha")));
    split->addWidget(grid({QStringLiteral("Ordem"), QStringLiteral("Campo"), QStringLiteral("Tipo"),
                           QStringLiteral("Tamanho"), QStringLiteral("Padrão p/ null"),
                           QStringLiteral("Casas Decimais")},
                          "Tab2", QStringLiteral("Gravar Esquema do Banco")));
    auto *tabs = new QTabWidget;
    tabs->addTab(split, QStringLiteral("Campos"));
    auto *log = new QPlainTextEdit;
    log->setObjectName(QStringLiteral("LogImporta"));
    log->setReadOnly(true);
    tabs->addTab(log, QStringLiteral("Log"));
    layout->addWidget(tabs, 1);
}
