#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <QItemSelectionModel>

class SourceTab;
struct WorkspaceContext;

// The table commands of the tab "Origem": "Atualizar" reopens the source
// rows with the statement in `MemoConsultaOrigem`; "Limpar a Tabela"
// empties the open source table after asking; and the images of the table:
// with "Ler Imagens" ticked each move through the rows shows the picture of
// the column named in `w_Campoimagem` ("FOTO" unless changed), "Ler Imagem"
// stores a picture file into that column of the current row, "Apagar
// Imagem" clears it, "Ajustar Imagem" fits the picture to its frame.
// Pictures stored in another format than JPEG are converted to JPEG and
// written back when shown.
class SourceTableController : public QObject
{
    Q_OBJECT

  public:
    SourceTableController(WorkspaceContext &context, SourceTab *tab, QObject *parent = nullptr);

    void atualizar();
    void limpar();
    void showImage();
    void lerImagem(const QString &path = QString());
    void apagarImagem();

  private:
    void imagesToggled(bool ticked);
    void followRows();
    // Writes the column of the current row (key: the table's first column).
    void storeImage(const QByteArray &bytes);
    void display(const QByteArray &jpeg);

    WorkspaceContext &m_context;
    SourceTab *m_tab;
    QPointer<QItemSelectionModel> m_followed;
    bool m_fit = false;
};
