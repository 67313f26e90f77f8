/*
 * A dialog that reads a text file, named in the path box or chosen with the picker, into the left
 * memo. It then fills the right memo with the PHP lines that QrpToPhp::page builds from that text,
 * using the current project's charset. Nothing is written to disk.
 */
#include "tools/ui/TQRP_PHP.h"

#include "platform/TextFile.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "tools/QrpToPhp.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

TQRP_PHP::TQRP_PHP(TDados &dados, UserInteraction &interaction, QWidget *parent)
    : QDialog(parent), m_dados(dados), m_interaction(interaction), m_arquivo(new QLineEdit),
      m_qrp(new QPlainTextEdit), m_php(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("QRP_PHP"));
    setWindowTitle(QStringLiteral("Exportar DFM para PHP"));
    resize(1000, 640);
    m_arquivo->setObjectName(QStringLiteral("w_Arquivo"));
    m_arquivo->setPlaceholderText(QStringLiteral("Arquivo do relatório (.dfm salvo como texto)"));
    m_qrp->setObjectName(QStringLiteral("MemoQRP"));
    m_php->setObjectName(QStringLiteral("MemoPHP"));
    auto *pick = new QToolButton;
    pick->setText(QStringLiteral("..."));
    pick->setToolTip(QStringLiteral("Escolher o arquivo do relatório"));
    // A cancelled file dialog returns an empty path, so the path box keeps its text.
    connect(pick, &QToolButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo"));
        if (!path.isEmpty())
            m_arquivo->setText(path);
    });
    auto *gerarButton = new QPushButton(QStringLiteral("Gerar"));
    connect(gerarButton, &QPushButton::clicked, this, [this] { gerar(); });
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Arquivo")));
    top->addWidget(m_arquivo, 1);
    top->addWidget(pick);
    top->addWidget(gerarButton);
    auto *memos = new QSplitter(Qt::Horizontal);
    memos->addWidget(m_qrp);
    memos->addWidget(m_php);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(memos, 1);
}

bool TQRP_PHP::gerar()
{
    QString error;
    const std::optional<QString> layout = TextFile::read(m_arquivo->text(), &error);
    // The method returns before touching either memo, so a failed read leaves both memos as they
    // were.
    if (!layout) {
        m_interaction.showMessage(error, UserInteraction::MessageKind::Error);
        return false;
    }
    m_qrp->setPlainText(*layout);
    RowSet &projeto = m_dados.Projeto();
    // The charset is TIPOCHARSET trimmed, so " ISO-8859-1 " becomes "ISO-8859-1". It falls back to
    // UTF-8 when no project is open, there is no current row, or the value is blank.
    QString charset = projeto.isOpen() && projeto.currentRow() >= 0
                          ? projeto.value(QStringLiteral("TIPOCHARSET")).toString().trimmed()
                          : QString();
    if (charset.isEmpty())
        charset = QStringLiteral("UTF-8");
    // The text is read back from the memo and split on '\n'. The generated lines are joined with
    // '\n'.
    m_php->setPlainText(QrpToPhp::page(m_qrp->toPlainText().split(u'\n'), charset).join(u'\n'));
    return true;
}
