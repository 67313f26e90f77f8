/*
 * Connects the source tab's buttons to the open source table in m_context.tabela. The buttons
 * reopen the table with a typed statement, empty it through TableCleaner, and show, load or erase
 * pictures kept in one of its columns. Database work goes through m_context.run. Picture display
 * follows the grid's current row through followRows, which must be called again whenever a reopen
 * gives the grid a new selection model. storeImage is the one write path shared by file loading,
 * erasing and JPEG conversion. It finds the row by the value of the table's first column.
 */
#include "design/ui/SourceTableController.h"

#include "design/CatalogueName.h"
#include "design/TabelaFireBird.h"
#include "design/transfer/TableCleaner.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "shell/ui/SourceTab.h"
#include "shell/ui/TableListWidget.h"
#include "shell/ui/WorkspaceContext.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

SourceTableController::SourceTableController(WorkspaceContext &context, SourceTab *tab, QObject *parent)
    : QObject(parent), m_context(context), m_tab(tab)
{
    connect(tab->atualizar(), &QPushButton::clicked, this, [this] { atualizar(); });
    connect(tab->limpar(), &QPushButton::clicked, this, [this] { limpar(); });
    connect(tab->lerImagens(), &QCheckBox::toggled, this, [this](bool ticked) { imagesToggled(ticked); });
    connect(tab->lerImagem(), &QPushButton::clicked, this, [this] { lerImagem(); });
    connect(tab->apagarImagem(), &QPushButton::clicked, this, [this] { apagarImagem(); });
    // Opening a table (the tab's own handler ran first) gives the grid a new model.
    connect(tab->tables(), &QTableWidget::cellDoubleClicked, this, [this] {
        // followRows runs before showImage so that the new selection model is tracked before the
        // first picture is drawn.
        followRows();
        if (m_tab->lerImagens()->isChecked())
            showImage();
    });
    connect(tab->ajustarImagem(), &QPushButton::clicked, this, [this] {
        // Each click flips between fitting the picture to the frame and showing it at its own
        // size.
        m_fit = !m_fit;
        m_tab->foto()->setScaledContents(m_fit);
    });
}

void SourceTableController::atualizar()
{
    TabelaFireBird &tabela = m_context.tabela;
    // Without a table name there is nothing to reopen, so the command does nothing.
    if (tabela.Arquivo.trimmed().isEmpty())
        return;
    m_context.run([&] {
        tabela.NaoTemNovoCampo = 1;
        tabela.AbrirArquivoFirebird(tabela.Arquivo, m_tab->statement()->toPlainText());
    });
    // Whether the table is open after the run is the only failure check: a bad statement leaves it
    // closed and the user sees a script error.
    if (!tabela.isOpen()) {
        m_context.interaction.showMessage(QStringLiteral("Erro no Script do Comando"),
                                          UserInteraction::MessageKind::Error);
        return;
    }
    // The reopen replaced the grid's model, so the new selection model must be followed again.
    m_tab->showRows();
    followRows();
}

void SourceTableController::limpar()
{
    TabelaFireBird &tabela = m_context.tabela;
    const QString table = tabela.Arquivo.trimmed();
    if (table.isEmpty())
        return;
    bool emptied = false;
    m_context.run([&] {
        emptied = TableCleaner::limpar(m_context.dados.BancoOrigem(), table, TableCleaner::Side::Source,
                                       m_context.interaction);
    });
    // The table is reopened only when TableCleaner reports that it emptied it, for example not
    // when the user declined.
    if (emptied) {
        tabela.NaoTemNovoCampo = 1;
        m_tab->openTable(table);
    }
}

void SourceTableController::imagesToggled(bool ticked)
{
    // The picture buttons and frame are shown or hidden together with the checkbox.
    for (QWidget *widget : std::initializer_list<QWidget *>{m_tab->lerImagem(), m_tab->apagarImagem(),
                                                            m_tab->ajustarImagem(), m_tab->foto()})
        widget->setVisible(ticked);
    // Unticking also clears the frame, so no stale picture stays behind when images are switched
    // back on.
    if (!ticked) {
        m_tab->foto()->clear();
        return;
    }
    followRows();
    showImage();
}

void SourceTableController::followRows()
{
    QItemSelectionModel *selection = m_tab->rows()->selectionModel();
    // The grid's model changes with each reopen; its selection model with it.
    if (!selection || selection == m_followed)
        return;
    // m_followed is a QPointer, so an old selection model that was deleted reads as null rather
    // than dangling; the connection made on it goes away with it.
    m_followed = selection;
    connect(selection, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        // Moves the RowSet cursor along with the grid, so that rows->value in showImage and
        // storeImage reads the row the user picked.
        if (RowSet *rows = m_context.tabela.rows(); rows && current.isValid())
            rows->moveTo(current.row());
        if (m_tab->lerImagens()->isChecked())
            showImage();
    });
}

void SourceTableController::showImage()
{
    RowSet *rows = m_context.tabela.rows();
    const QString column = m_tab->imageColumn()->text().trimmed();
    // No rows, no current row or an empty column name all leave a blank frame.
    if (!rows || !rows->isOpen() || rows->currentRow() < 0 || column.isEmpty()) {
        m_tab->foto()->clear();
        return;
    }
    QVariant value;
    // A failed read inside run or a NULL cell also blanks the frame.
    if (!m_context.run([&] { value = rows->value(column); }) || value.isNull()) {
        m_tab->foto()->clear();
        return;
    }
    const QByteArray bytes = value.toByteArray();
    QImage image;
    // A JPEG is shown from the stored bytes as they are, with no write back.
    if (image.loadFromData(bytes, "JPEG")) {
        display(bytes);
        return;
    }
    // Another format (a bitmap, say): stored back as JPEG, then shown.
    if (!image.loadFromData(bytes)) {
        m_tab->foto()->setText(QStringLiteral("Imagem em formato desconhecido"));
        return;
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The converted bytes go through storeImage, which displays them only after the update
    // succeeds, so a conversion is shown only once it is stored.
    image.save(&buffer, "JPEG");
    storeImage(jpeg);
}

void SourceTableController::display(const QByteArray &jpeg)
{
    QPixmap picture;
    // Callers pass JPEG bytes, so the format is given explicitly.
    picture.loadFromData(jpeg, "JPEG");
    m_tab->foto()->setPixmap(picture);
}

void SourceTableController::storeImage(const QByteArray &bytes)
{
    TabelaFireBird &tabela = m_context.tabela;
    RowSet *rows = tabela.rows();
    const QList<ColumnInfo> columns = tabela.columns();
    if (!rows || rows->currentRow() < 0 || columns.isEmpty())
        return;
    // The row is identified by the table's first column: its trimmed name and its value in the
    // current row, read before the transaction starts.
    const QString key = columns.first().name.trimmed();
    const QVariant keyValue = rows->value(key);
    const bool stored = m_context.run([&] {
        FirebirdConnection &source = m_context.dados.BancoOrigem();
        FirebirdTransaction transaction(source);
        // The table and column names go through CatalogueName in the same transaction before they
        // are spliced into the statement text; the picture and key values travel as parameters.
        const QString table = CatalogueName::table(transaction, tabela.Arquivo.trimmed());
        FirebirdStatement update(transaction,
                                 QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                                     CatalogueName::column(transaction, tabela.Arquivo.trimmed(),
                                                           m_tab->imageColumn()->text().trimmed()) +
                                     QStringLiteral(" = :IMAGEM WHERE ") +
                                     CatalogueName::column(transaction, tabela.Arquivo.trimmed(), key) +
                                     QStringLiteral(" = :CHAVE"));
        // A null byte array becomes an SQL NULL, which is how apagarImagem clears the column.
        update.setParameter(QStringLiteral("IMAGEM"), bytes.isNull() ? QVariant() : QVariant(bytes));
        update.setParameter(QStringLiteral("CHAVE"), keyValue);
        update.execute();
        transaction.commit();
    });
    // When run reports a failure, the frame is left as it was.
    if (!stored)
        return;
    if (bytes.isNull())
        m_tab->foto()->clear();
    else
        display(bytes);
}

void SourceTableController::lerImagem(const QString &path)
{
    // The file dialog opens only when no path is given, so a caller can supply the file directly.
    const QString file =
        path.isEmpty()
            ? QFileDialog::getOpenFileName(m_tab, QStringLiteral("Ler Imagem"), QString(),
                                           QStringLiteral("Arquivos de Imagens (*.JPG *.jpg *.jpeg);;Arquivo Texto "
                                                          "(*.TXT *.txt);;Todos (*.*)"))
            : path;
    // A cancelled dialog gives an empty name and stores nothing.
    if (file.isEmpty())
        return;
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) {
        m_context.interaction.showMessage(source.errorString(), UserInteraction::MessageKind::Error);
        return;
    }
    // The file's bytes are stored unchanged, whatever format the file is in.
    storeImage(source.readAll());
}

void SourceTableController::apagarImagem()
{
    // A default QByteArray is null, not just empty, so storeImage writes NULL and clears the
    // frame.
    storeImage(QByteArray());
}
