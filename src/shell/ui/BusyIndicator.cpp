#include "shell/ui/BusyIndicator.h"

#include <QApplication>
#include <QProgressDialog>

BusyIndicator::BusyIndicator(QWidget *parent, const QString &text) : m_dialog(new QProgressDialog(parent))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_dialog->setWindowTitle(QApplication::applicationName());
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setCancelButton(nullptr);
    m_dialog->setRange(0, 0);
    m_dialog->setMinimumDuration(0);
    m_dialog->setLabelText(text);
    m_dialog->show();
    // The command holds the thread from here on: paint the dialog and the
    // window under it now, without taking the keyboard or the mouse.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

BusyIndicator::~BusyIndicator()
{
    delete m_dialog;
    QApplication::restoreOverrideCursor();
}
