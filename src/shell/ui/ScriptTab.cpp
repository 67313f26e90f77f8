#include "shell/ui/ScriptTab.h"

#include "shell/ui/UnavailableCommand.h"
#include "shell/ui/WorkspaceContext.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

ScriptTab::ScriptTab(WorkspaceContext &context, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Script"));
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    for (const auto &[name, caption] : {std::pair{"BitBtn1", "Gerar Script da Tabela"},
                                        std::pair{"BitBtn3", "Executar Script"},
                                        std::pair{"BitBtn5", "Executar Todos os Scripts"}}) {
        auto *button = new QPushButton(QString::fromUtf8(caption));
        button->setObjectName(QString::fromLatin1(name));
        UnavailableCommand::bind(button, context.interaction);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    auto *pages = new QTabWidget;
    for (const char *page : {"Tabela", "Generator", "Trigger"}) {
        auto *memo = new QPlainTextEdit;
        memo->setObjectName(QString::fromLatin1(page));
        pages->addTab(memo, QString::fromLatin1(page));
    }
    layout->addWidget(pages, 1);
}
