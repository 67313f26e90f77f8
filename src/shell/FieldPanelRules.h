#pragma once

#include <QString>

#include <optional>

// How the field property panel adapts to the field row it shows: which
// editors show or are enabled and what some of them are called. Pure rules
// over the row's values, the page kind and the block's kind.
class FieldPanelRules
{
  public:
    struct Row
    {
        QString tipo;         // TIPO
        QString tabelaOrigem; // TABELAORIGEM
        QString valorPopup;   // VALORPOPUP
        QString checkbox;     // CHECKBOX
        QString totaliza;     // TOTALIZA
        QString pageKind;     // PAGINAS.TIPO
        QString blockKind;    // TABELAS.TIPO ("M" or "D")
    };

    struct Panel
    {
        bool listSourceFieldsEnabled = false; // "Listar os Campos da Tabela Origem"
        bool checkboxGroupVisible = false;    // "Campo Checado?" group
        bool tipoDeCampoVisible = true;       // "Tipo de Campo"
        bool limitadorVisible = false;        // MASCARAS, labelled "Limitador"
        bool ligacaoVisible = false;          // "Ligação MD"
        bool summaryFunctionEnabled = false;  // the summary function box
        bool formatoVisible = false;          // "Formato" (DISPLAYFORMAT)
        QString campoChaveCaption;            // "Campo Chave", "Tipo Imagem" or "Valor Máximo"
        QString campoChaveHint;
        bool summaryGroupVisible = false;     // " Função no Resumo da Listagem "

        bool operator==(const Panel &) const = default;
    };

    static Panel panelFor(const Row &row);

    // What "Tipo de Campo" says for a TIPOCAMPO code.
    static QString tipoDeCampo(const QString &tipoCampo);

    // "Gravar": a field with a lookup table must be a list; the kind it
    // then gets, or nothing when it stays as it is.
    static std::optional<QString> kindBeforePost(const QString &tipo, const QString &tabelaOrigem);

    // Ticking "Resumo?": the decimals it then gets, or nothing when they stay.
    static std::optional<int> decimalsForSummary(const QString &quantDecimal);

    // The font of the title preview: FONT, "System" when empty.
    static QString previewFont(const QString &font);
};
