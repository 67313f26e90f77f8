/*
 * A window-modal dialog that acts as the publisher's observer. fileStarted() moves the overall bar
 * and resets the file bar, and fileProgress() shows a percentage and answers whether to go on.
 * Cancel, Escape and the close box only set a flag, which the next progress call reads.
 */
#include "publishing/ui/FtpProgressDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

FtpProgressDialog::FtpProgressDialog(QWidget *parent)
    : QDialog(parent), m_file(new QLabel), m_fileBar(new QProgressBar), m_overallBar(new QProgressBar),
      m_cancel(new QPushButton(QStringLiteral("Cancelar")))
{
    setObjectName(QStringLiteral("EnvioFTP"));
    setWindowTitle(QStringLiteral("Envio por FTP"));
    setWindowModality(Qt::WindowModal);
    m_file->setObjectName(QStringLiteral("ArquivoAtual"));
    m_file->setMinimumWidth(420);
    m_fileBar->setObjectName(QStringLiteral("ProgressoArquivo"));
    m_overallBar->setObjectName(QStringLiteral("ProgressoTotal"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_file);
    layout->addWidget(new QLabel(QStringLiteral("Arquivo:")));
    layout->addWidget(m_fileBar);
    layout->addWidget(new QLabel(QStringLiteral("Total:")));
    layout->addWidget(m_overallBar);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
}

void FtpProgressDialog::fileStarted(int index, int count, const QString &remotePath)
{
    if (!isVisible())
        show();
    // index is zero-based, so the label shows "1 of 3" while the overall bar, at 0, counts the
    // files before this one.
    m_file->setText(QStringLiteral("Enviando %1 (%2 de %3)").arg(remotePath).arg(index + 1).arg(count));
    m_overallBar->setRange(0, count);
    m_overallBar->setValue(index);
    m_fileBar->setRange(0, 100);
    m_fileBar->setValue(0);
    emit stepped(index, count);
    // The transfer runs on this thread; processing events here and in fileProgress keeps the
    // window painted and lets a Cancel click arrive.
    QCoreApplication::processEvents();
}

bool FtpProgressDialog::fileProgress(qint64 sent, qint64 total)
{
    // Shows the percent of the current file, computed in 64 bits before the cast: 512 of 2048
    // gives 25, and an unknown total of 0 shows 0.
    m_fileBar->setValue(total > 0 ? int(sent * 100 / total) : 0);
    QCoreApplication::processEvents();
    return !m_cancelled;
}

void FtpProgressDialog::reject()
{
    // Escape or the close box: the same as "Cancelar"; the command closes the window.
    m_cancelled = true;
}
