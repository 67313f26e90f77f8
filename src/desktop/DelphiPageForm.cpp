/*
 * Generates the Delphi unit (.pas) and the form resource (.dfm) of one page's maintenance form
 * from a DelphiPageModel. The form browses records through a TIBDataSet, with navigation, insert,
 * edit, delete, confirm and cancel buttons, plus a search by code and an audit display. pasText
 * and dfmText are pure text builders over the same model. They must produce matching component
 * names (Lb_, Db_, IBDataSet1 plus column, Qry_/Ds_ per lookup field, and the kButtons names),
 * because Delphi binds the DFM objects to the class fields by name. GeraPaginaPas and
 * GeraPaginaDfm each read the model from the context on their own and write PaginaN.pas or
 * PaginaN.dfm.
 */
#include "desktop/DelphiPageForm.h"

#include "desktop/DelphiText.h"
#include "generation/GenerationContext.h"
#include "generation/GenerationSurface.h"
#include "generation/TextLines.h"

namespace {

using Model = DelphiPageModel;

// The three lists are parallel by index: button i gets glyph i and hint i. The first seven buttons
// are enabled only while browsing, since DataSourceStateChange loops over indexes 0 to 6, and the
// last two are Confirmar and NaoConfirmar. The actions list in pasText follows the same order, so
// reordering one list means reordering all of them.
const QStringList kButtons{QStringLiteral("Button1"), QStringLiteral("Button2"), QStringLiteral("Button3"),
                           QStringLiteral("Button4"), QStringLiteral("Incluir"), QStringLiteral("Alterar"),
                           QStringLiteral("Excluir"), QStringLiteral("Confirmar"), QStringLiteral("NaoConfirmar")};
const QStringList kGlyphs{QStringLiteral("primeiro.bmp"), QStringLiteral("menosUm.bmp"), QStringLiteral("maisUm.bmp"),
                          QStringLiteral("ultimo.bmp"),   QStringLiteral("Incluir.bmp"), QStringLiteral("alterar.bmp"),
                          QStringLiteral("excluir.bmp"),  QStringLiteral("gravar.bmp"),  QStringLiteral("cancelar.bmp")};
const QStringList kHints{QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"),
                         QStringLiteral("Último"),   QStringLiteral("Incluir"),  QStringLiteral("Alterar"),
                         QStringLiteral("Excluir"),  QStringLiteral("Confirmar"), QStringLiteral("Cancelar")};

// Every name comes from the page index: indice 7 gives Form7, TForm7, unit Pagina7 and the files
// Pagina7.pas and Pagina7.dfm.
QString formName(const Model &m)
{
    return QStringLiteral("Form%1").arg(m.indice);
}
QString className(const Model &m)
{
    return QStringLiteral("TForm%1").arg(m.indice);
}

QString fileName(const Model &m, const char *extension)
{
    return QStringLiteral("Pagina%1.").arg(m.indice) + QString::fromLatin1(extension);
}

// Returns the names of fields that have a lookup table, in field order. Each one gets a Qry_ and
// Ds_ pair in both the class declaration and the DFM, and FormActivate reopens those queries.
QStringList lookups(const Model &m)
{
    QStringList names;
    for (const Model::Field &f : m.fields)
        if (!f.lookupTable.isEmpty())
            names << f.campo;
    return names;
}

// The statements of the data set, every value an IBX parameter.
QString selectSql(const Model &m)
{
    // Columns are used as given, so columns ID and NOME on table CLI give SELECT ID, NOME FROM
    // CLI.
    return QStringLiteral("SELECT ") + m.columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + m.tabela;
}
QString refreshSql(const Model &m)
{
    // Reloads one row by its key, and IBX fills the parameter from the current record: SELECT ID,
    // NOME FROM CLI WHERE ID = :ID.
    return selectSql(m) + QStringLiteral(" WHERE ") + m.chave + QStringLiteral(" = :") + m.chave;
}
QString deleteSql(const Model &m)
{
    return QStringLiteral("DELETE FROM ") + m.tabela + QStringLiteral(" WHERE ") + m.chave + QStringLiteral(" = :") + m.chave;
}
QString insertSql(const Model &m)
{
    // Every column, the key included, is inserted from a parameter of the same name: insert into
    // CLI (ID, NOME) values (:ID, :NOME).
    QStringList markers;
    for (const QString &c : m.columns)
        markers << u':' + c;
    return QStringLiteral("insert into ") + m.tabela + QStringLiteral(" (") + m.columns.join(QStringLiteral(", ")) +
           QStringLiteral(") values (") + markers.join(QStringLiteral(", ")) + u')';
}
QString modifySql(const Model &m)
{
    // The key is left out of the SET list and matched through :OLD_ plus the key, its value before
    // the edit, for example update CLI set NOME=:NOME where ID=:OLD_ID. When the key is the only
    // column, the list falls back to key=:key, so the SET clause is not empty.
    QStringList pairs;
    for (const QString &c : m.columns)
        if (c != m.chave)
            pairs << c + QStringLiteral("=:") + c;
    if (pairs.isEmpty())
        pairs << m.chave + QStringLiteral("=:") + m.chave;
    return QStringLiteral("update ") + m.tabela + QStringLiteral(" set ") + pairs.join(QStringLiteral(", ")) +
           QStringLiteral(" where ") + m.chave + QStringLiteral("=:OLD_") + m.chave;
}

} // namespace

// Holds a reference to the context, so the context must outlive this object.
DelphiPageForm::DelphiPageForm(GenerationContext &context) : m_context(context) {}

// Writes the unit from top to bottom: first the class with one field per component the DFM
// creates, then the event handlers in a fixed order. Labels and data controls are declared only
// for fields whose label flag is set or whose control class is non-empty, the same tests dfmText
// uses.
QString DelphiPageForm::pasText(const Model &m)
{
    const QString cls = className(m);
    TextLines l;
    l << QStringLiteral("unit Pagina%1;").arg(m.indice) << QString() << QStringLiteral("interface") << QString()
      << QStringLiteral("uses")
      << QStringLiteral("  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs, StdCtrls,")
      << QStringLiteral("  ExtCtrls, Buttons, Mask, DB, DBCtrls, IBCustomDataSet, IBQuery, Global;") << QString()
      << QStringLiteral("type") << QStringLiteral("  ") + cls + QStringLiteral(" = class(TForm)")
      << QStringLiteral("    PanelTopo: TPanel;") << QStringLiteral("    BotaoCodigo: TSpeedButton;")
      << QStringLiteral("    BotaoAuditoria: TSpeedButton;") << QStringLiteral("    PanelCentral: TPanel;");
    for (const Model::Field &f : m.fields) {
        if (f.label)
            l << QStringLiteral("    Lb_") + f.campo + QStringLiteral(": TLabel;");
        if (!f.control.isEmpty())
            l << QStringLiteral("    Db_") + f.campo + QStringLiteral(": ") + f.control + u';';
    }
    l << QStringLiteral("    PanelBottom: TPanel;") << QStringLiteral("    Bevel1: TBevel;")
      << QStringLiteral("    Bevel2: TBevel;") << QStringLiteral("    Acao: TLabel;") << QStringLiteral("    Estado: TLabel;");
    for (const QString &b : kButtons)
        l << QStringLiteral("    ") + b + QStringLiteral(": TSpeedButton;");
    l << QStringLiteral("    IBDataSet1: TIBDataSet;");
    // Persistent fields are named IBDataSet1 plus the column, matching the nested field objects
    // dfmText writes under IBDataSet1.
    for (const Model::Persistent &p : m.persistent)
        l << QStringLiteral("    IBDataSet1") + p.campo + QStringLiteral(": ") + p.className + u';';
    l << QStringLiteral("    DataSource: TDataSource;");
    for (const QString &c : lookups(m))
        l << QStringLiteral("    Qry_") + c + QStringLiteral(": TIBQuery;") << QStringLiteral("    Ds_") + c +
                                                                                  QStringLiteral(": TDataSource;");
    l << QStringLiteral("    procedure FormCreate(Sender: TObject);")
      << QStringLiteral("    procedure FormActivate(Sender: TObject);")
      << QStringLiteral("    procedure FormClose(Sender: TObject; var Action: TCloseAction);")
      << QStringLiteral("    procedure FormKeyDown(Sender: TObject; var Key: Word; Shift: TShiftState);")
      << QStringLiteral("    procedure DataSourceStateChange(Sender: TObject);")
      << QStringLiteral("    procedure IBDataSet1AfterPost(DataSet: TDataSet);")
      << QStringLiteral("    procedure IBDataSet1AfterDelete(DataSet: TDataSet);");
    for (const QString &b : kButtons)
        l << QStringLiteral("    procedure ") + b + QStringLiteral("Click(Sender: TObject);");
    l << QStringLiteral("    procedure BotaoCodigoClick(Sender: TObject);")
      << QStringLiteral("    procedure BotaoAuditoriaClick(Sender: TObject);") << QStringLiteral("  private")
      << QStringLiteral("    procedure CarregaBotao(Botao: TSpeedButton; const Figura: string);")
      << QStringLiteral("  end;") << QString() << QStringLiteral("var")
      << QStringLiteral("  ") + formName(m) + QStringLiteral(": ") + cls + u';' << QString()
      << QStringLiteral("implementation") << QString() << QStringLiteral("uses") << QStringLiteral("  arquivos;")
      << QString() << QStringLiteral("{$R *.dfm}") << QString();

    // The generated helper loads a glyph only when CarregaFigura accepts the file, and takes the
    // path from CaminhoFigura. Neither is defined in this unit, so they must come from the units
    // in the uses clauses.
    l << QStringLiteral("procedure ") + cls + QStringLiteral(".CarregaBotao(Botao: TSpeedButton; const Figura: string);")
      << QStringLiteral("begin") << QStringLiteral("  if CarregaFigura(Figura) then")
      << QStringLiteral("    Botao.Glyph.LoadFromFile(CaminhoFigura(Figura));") << QStringLiteral("end;") << QString();
    l << QStringLiteral("procedure ") + cls + QStringLiteral(".FormCreate(Sender: TObject);") << QStringLiteral("begin");
    // Button i loads glyph i, so Incluir loads Incluir.bmp and NaoConfirmar loads cancelar.bmp.
    for (int i = 0; i < kButtons.size(); ++i)
        l << QStringLiteral("  CarregaBotao(") + kButtons.at(i) + QStringLiteral(", ") + DelphiText::pasString(kGlyphs.at(i)) +
                 QStringLiteral(");");
    // The generated FormCreate starts the shared Dados transaction only when it is not already
    // active, then prepares and opens the data set. A second page form therefore reuses the
    // transaction that is already running.
    l << QStringLiteral("  if not Dados.IBTransaction1.InTransaction then")
      << QStringLiteral("    Dados.IBTransaction1.StartTransaction;") << QStringLiteral("  IBDataSet1.Prepare;")
      << QStringLiteral("  IBDataSet1.Open;") << QStringLiteral("end;") << QString();
    l << QStringLiteral("procedure ") + cls + QStringLiteral(".FormActivate(Sender: TObject);") << QStringLiteral("begin");
    // Each lookup query is closed and reopened on every activation, so its list shows rows
    // committed elsewhere. The button state is then refreshed by calling DataSourceStateChange
    // directly.
    for (const QString &c : lookups(m))
        l << QStringLiteral("  Qry_") + c + QStringLiteral(".Close;") << QStringLiteral("  Qry_") + c + QStringLiteral(".Open;");
    l << QStringLiteral("  DataSourceStateChange(Self);") << QStringLiteral("end;") << QString();
    // An insert or edit still in progress is cancelled, not posted, and caFree frees the MDI child
    // when it closes.
    l << QStringLiteral("procedure ") + cls + QStringLiteral(".FormClose(Sender: TObject; var Action: TCloseAction);")
      << QStringLiteral("begin") << QStringLiteral("  if IBDataSet1.State in [dsInsert, dsEdit] then")
      << QStringLiteral("    IBDataSet1.Cancel;") << QStringLiteral("  Action := caFree;") << QStringLiteral("end;") << QString();
    // F6 and F12 reach this handler even when a control has focus, because the DFM sets KeyPreview
    // = True.
    l << QStringLiteral("procedure ") + cls + QStringLiteral(".FormKeyDown(Sender: TObject; var Key: Word; Shift: TShiftState);")
      << QStringLiteral("begin") << QStringLiteral("  case Key of") << QStringLiteral("    VK_F6: BotaoCodigoClick(Self);")
      << QStringLiteral("    VK_F12: BotaoAuditoriaClick(Self);") << QStringLiteral("  end;") << QStringLiteral("end;")
      << QString();
    l << QStringLiteral("procedure ") + cls + QStringLiteral(".DataSourceStateChange(Sender: TObject);")
      << QStringLiteral("var") << QStringLiteral("  Navegando: Boolean;") << QStringLiteral("begin")
      << QStringLiteral("  Navegando := IBDataSet1.State = dsBrowse;");
    // Indexes 0 to 6 are the four navigation buttons plus Incluir, Alterar and Excluir, enabled
    // only in dsBrowse. Confirmar and NaoConfirmar are enabled only in dsInsert or dsEdit, so the
    // two groups are never both enabled.
    for (int i = 0; i < 7; ++i)
        l << QStringLiteral("  ") + kButtons.at(i) + QStringLiteral(".Enabled := Navegando;");
    l << QStringLiteral("  Confirmar.Enabled := IBDataSet1.State in [dsInsert, dsEdit];")
      << QStringLiteral("  NaoConfirmar.Enabled := Confirmar.Enabled;") << QStringLiteral("  case IBDataSet1.State of")
      << QStringLiteral("    dsInsert: Estado.Caption := 'Incluindo...';")
      << QStringLiteral("    dsEdit: Estado.Caption := 'Editando...';") << QStringLiteral("  else")
      << QStringLiteral("    Estado.Caption := 'Navegando...';") << QStringLiteral("  end;") << QStringLiteral("end;")
      << QString();
    // CommitRetaining commits but keeps the data set open. The bookmark taken before it brings the
    // cursor back to the posted record, and try/finally frees the bookmark even if the commit
    // raises.
    l << QStringLiteral("procedure ") + cls + QStringLiteral(".IBDataSet1AfterPost(DataSet: TDataSet);")
      << QStringLiteral("var") << QStringLiteral("  Marca: TBookmark;") << QStringLiteral("begin")
      << QStringLiteral("  Marca := IBDataSet1.GetBookmark;") << QStringLiteral("  try")
      << QStringLiteral("    Dados.IBTransaction1.CommitRetaining;") << QStringLiteral("    IBDataSet1.GotoBookmark(Marca);")
      << QStringLiteral("  finally") << QStringLiteral("    IBDataSet1.FreeBookmark(Marca);") << QStringLiteral("  end;")
      << QStringLiteral("end;") << QString();
    // A delete is also committed with CommitRetaining, with no bookmark, since the row no longer
    // exists.
    l << QStringLiteral("procedure ") + cls + QStringLiteral(".IBDataSet1AfterDelete(DataSet: TDataSet);")
      << QStringLiteral("begin") << QStringLiteral("  Dados.IBTransaction1.CommitRetaining;") << QStringLiteral("end;")
      << QString();
    // Holds one statement per kButtons index. The empty string at index 6 is never emitted,
    // because Excluir gets its own confirmation body below.
    const QStringList actions{QStringLiteral("IBDataSet1.First;"), QStringLiteral("IBDataSet1.Prior;"),
                              QStringLiteral("IBDataSet1.Next;"),  QStringLiteral("IBDataSet1.Last;"),
                              QStringLiteral("IBDataSet1.Append;"), QStringLiteral("IBDataSet1.Edit;"),
                              QString(), QStringLiteral("IBDataSet1.Post;"), QStringLiteral("IBDataSet1.Cancel;")};
    for (int i = 0; i < kButtons.size(); ++i) {
        l << QStringLiteral("procedure ") + cls + u'.' + kButtons.at(i) + QStringLiteral("Click(Sender: TObject);")
          << QStringLiteral("begin");
        // Excluir deletes only when the data set has a record and the user answers Yes.
        if (kButtons.at(i) == QLatin1String("Excluir"))
            l << QStringLiteral("  if not IBDataSet1.IsEmpty and (MessageDlg('Confirma a exclusão do registro?', "
                                "mtConfirmation, [mbYes, mbNo], 0) = mrYes) then")
              << QStringLiteral("    IBDataSet1.Delete;");
        else
            l << QStringLiteral("  ") + actions.at(i);
        l << QStringLiteral("end;") << QString();
    }
    // Searches on the key column with the trimmed input. A cancelled or blank prompt does nothing,
    // and a search with no match shows a message.
    l << QStringLiteral("procedure ") + cls + QStringLiteral(".BotaoCodigoClick(Sender: TObject);") << QStringLiteral("var")
      << QStringLiteral("  Codigo: string;") << QStringLiteral("begin") << QStringLiteral("  Codigo := '';")
      << QStringLiteral("  if InputQuery('Busca pelo Codigo', 'Código:', Codigo) and (Trim(Codigo) <> '') then")
      << QStringLiteral("    if not IBDataSet1.Locate(") + DelphiText::pasString(m.chave) +
             QStringLiteral(", Trim(Codigo), []) then")
      << QStringLiteral("      ShowMessage('Registro não encontrado.');") << QStringLiteral("end;") << QString();
    // The audit columns the generated sites stamp, read for the current record.
    l << QStringLiteral("procedure ") + cls + QStringLiteral(".BotaoAuditoriaClick(Sender: TObject);")
      << QStringLiteral("var") << QStringLiteral("  Consulta: TIBQuery;") << QStringLiteral("begin")
      << QStringLiteral("  if IBDataSet1.IsEmpty then") << QStringLiteral("    Exit;")
      << QStringLiteral("  Consulta := TIBQuery.Create(nil);") << QStringLiteral("  try")
      << QStringLiteral("    Consulta.Database := Dados.IBDatabase1;")
      << QStringLiteral("    Consulta.Transaction := Dados.IBTransaction1;")
      << QStringLiteral("    Consulta.SQL.Text := ") +
             DelphiText::pasString(QStringLiteral("SELECT USER1, DATAUSER1, USER2, DATAUSER2 FROM ") + m.tabela +
                                   QStringLiteral(" WHERE ") + m.chave + QStringLiteral(" = :CHAVE")) +
             u';'
      << QStringLiteral("    Consulta.ParamByName('CHAVE').Value := IBDataSet1.FieldByName(") +
             DelphiText::pasString(m.chave) + QStringLiteral(").Value;")
      << QStringLiteral("    try") << QStringLiteral("      Consulta.Open;")
      << QStringLiteral("      ShowMessage('Incluído por ' + Consulta.Fields[0].AsString + ' em ' + "
                        "Consulta.Fields[1].AsString + #13#10 +")
      << QStringLiteral("        'Alterado por ' + Consulta.Fields[2].AsString + ' em ' + Consulta.Fields[3].AsString);")
      << QStringLiteral("    except") << QStringLiteral("      ShowMessage('Tabela sem colunas de auditoria.');")
      << QStringLiteral("    end;") << QStringLiteral("  finally") << QStringLiteral("    Consulta.Free;")
      << QStringLiteral("  end;") << QStringLiteral("end;") << QString() << QStringLiteral("end.");
    return l.text();
}

// Lays the form out in three panels: a top bar with the code and audit buttons, a central panel of
// field rows, and a bottom bar with the state labels and the nine buttons. The nonvisual data
// components follow at fixed design positions.
QString DelphiPageForm::dfmText(const Model &m)
{
    using DelphiText::dfmString;
    TextLines l;
    l << QStringLiteral("object ") + formName(m) + QStringLiteral(": ") + className(m)
      << QStringLiteral("  Left = 0") << QStringLiteral("  Top = 0") << QStringLiteral("  Width = 870")
      << QStringLiteral("  Height = 500") << QStringLiteral("  Caption = ") + dfmString(m.tabela)
      << QStringLiteral("  FormStyle = fsMDIChild") << QStringLiteral("  KeyPreview = True")
      << QStringLiteral("  Position = poScreenCenter") << QStringLiteral("  Visible = True")
      << QStringLiteral("  WindowState = wsMaximized") << QStringLiteral("  OnActivate = FormActivate")
      << QStringLiteral("  OnClose = FormClose") << QStringLiteral("  OnCreate = FormCreate")
      << QStringLiteral("  OnKeyDown = FormKeyDown") << QStringLiteral("  PixelsPerInch = 96")
      << QStringLiteral("  TextHeight = 13") << QStringLiteral("  object PanelTopo: TPanel")
      << QStringLiteral("    Left = 0") << QStringLiteral("    Top = 0") << QStringLiteral("    Width = 862")
      << QStringLiteral("    Height = 32") << QStringLiteral("    Align = alTop") << QStringLiteral("    Color = 12615808")
      << QStringLiteral("    TabOrder = 0") << QStringLiteral("    object BotaoCodigo: TSpeedButton")
      << QStringLiteral("      Left = 4") << QStringLiteral("      Top = 4") << QStringLiteral("      Width = 24")
      << QStringLiteral("      Height = 24") << QStringLiteral("      Hint = 'Busca pelo Codigo - F6'")
      << QStringLiteral("      ParentShowHint = False") << QStringLiteral("      ShowHint = True")
      << QStringLiteral("      OnClick = BotaoCodigoClick") << QStringLiteral("    end")
      << QStringLiteral("    object BotaoAuditoria: TSpeedButton") << QStringLiteral("      Left = 32")
      << QStringLiteral("      Top = 4") << QStringLiteral("      Width = 24") << QStringLiteral("      Height = 24")
      << QStringLiteral("      Hint = 'Auditoria - F12'") << QStringLiteral("      ParentShowHint = False")
      << QStringLiteral("      ShowHint = True") << QStringLiteral("      OnClick = BotaoAuditoriaClick")
      << QStringLiteral("    end") << QStringLiteral("  end") << QStringLiteral("  object PanelCentral: TPanel")
      << QStringLiteral("    Left = 0") << QStringLiteral("    Top = 32") << QStringLiteral("    Width = 862")
      << QStringLiteral("    Height = 400") << QStringLiteral("    Align = alClient") << QStringLiteral("    TabOrder = 1");
    // top is the Y of the next field row. tab counts only data controls, so labels take no tab
    // order and controls run 0, 1, 2 in field order.
    int top = 20;
    int tab = 0;
    for (const Model::Field &f : m.fields) {
        if (f.label)
            l << QStringLiteral("    object Lb_") + f.campo + QStringLiteral(": TLabel") << QStringLiteral("      Left = 4")
              << QStringLiteral("      Top = %1").arg(top) << QStringLiteral("      Width = 120")
              << QStringLiteral("      Height = 16") << QStringLiteral("      Alignment = taRightJustify")
              << QStringLiteral("      AutoSize = False") << QStringLiteral("      Caption = ") + dfmString(f.titulo)
              << QStringLiteral("    end");
        if (!f.control.isEmpty()) {
            l << QStringLiteral("    object Db_") + f.campo + QStringLiteral(": ") + f.control
              << QStringLiteral("      Left = 130") << QStringLiteral("      Top = %1").arg(top)
              << QStringLiteral("      Width = 400") << QStringLiteral("      Height = %1").arg(f.height);
            // Check boxes and radio groups show the field title as their own caption.
            if (f.control == QLatin1String("TDBCheckBox") || f.control == QLatin1String("TDBRadioGroup"))
                l << QStringLiteral("      Caption = ") + dfmString(f.titulo);
            l << QStringLiteral("      DataField = ") + dfmString(f.campo) << QStringLiteral("      DataSource = DataSource");
            if (f.control == QLatin1String("TDBComboBox"))
                l << DelphiText::dfmStrings(QStringLiteral("Items"), f.options, QStringLiteral("      "));
            // A radio group uses the options both as the items it shows and as the values it
            // stores.
            if (f.control == QLatin1String("TDBRadioGroup"))
                l << DelphiText::dfmStrings(QStringLiteral("Items"), f.options, QStringLiteral("      "))
                  << DelphiText::dfmStrings(QStringLiteral("Values"), f.options, QStringLiteral("      "));
            if (f.control == QLatin1String("TDBCheckBox"))
                l << QStringLiteral("      ValueChecked = ") + dfmString(f.valorChecado)
                  << QStringLiteral("      ValueUnchecked = ") + dfmString(f.valorNaoChecado);
            // The lookup combo is bound to the Ds_ source of the same field, which is created
            // below only when lookupTable is non-empty, and it lists lookupShown keyed by
            // lookupKey.
            if (f.control == QLatin1String("TDBLookupComboBox"))
                l << QStringLiteral("      KeyField = ") + dfmString(f.lookupKey)
                  << QStringLiteral("      ListField = ") + dfmString(f.lookupShown)
                  << QStringLiteral("      ListSource = Ds_") + f.campo;
            if (f.control == QLatin1String("TDBImage"))
                l << QStringLiteral("      Stretch = True");
            l << QStringLiteral("      TabOrder = %1").arg(tab++);
            l << QStringLiteral("    end");
        }
        // Each field moves the row down by its height plus 4, but by at least 20. Heights 16 and
        // 60 move top from 20 to 40 and then to 104. A field with neither label nor control still
        // moves the row down.
        top += qMax(20, f.height + 4);
    }
    l << QStringLiteral("  end") << QStringLiteral("  object PanelBottom: TPanel") << QStringLiteral("    Left = 0")
      << QStringLiteral("    Top = 432") << QStringLiteral("    Width = 862") << QStringLiteral("    Height = 41")
      << QStringLiteral("    Align = alBottom") << QStringLiteral("    TabOrder = 2")
      << QStringLiteral("    object Bevel1: TBevel") << QStringLiteral("      Left = 4") << QStringLiteral("      Top = 4")
      << QStringLiteral("      Width = 120") << QStringLiteral("      Height = 33") << QStringLiteral("    end")
      << QStringLiteral("    object Bevel2: TBevel") << QStringLiteral("      Left = 128") << QStringLiteral("      Top = 4")
      << QStringLiteral("      Width = 120") << QStringLiteral("      Height = 33") << QStringLiteral("    end")
      << QStringLiteral("    object Acao: TLabel") << QStringLiteral("      Left = 8") << QStringLiteral("      Top = 12")
      << QStringLiteral("      Width = 110") << QStringLiteral("      Height = 16") << QStringLiteral("      Caption = 'A'#231#227'o:'")
      << QStringLiteral("    end") << QStringLiteral("    object Estado: TLabel") << QStringLiteral("      Left = 132")
      << QStringLiteral("      Top = 12") << QStringLiteral("      Width = 110") << QStringLiteral("      Height = 16")
      << QStringLiteral("      Caption = 'Navegando...'") << QStringLiteral("    end");
    // Buttons sit 36 pixels apart starting at X 260: Button1 at 260, Incluir (index 4) at 404,
    // NaoConfirmar (index 8) at 548.
    for (int i = 0; i < kButtons.size(); ++i)
        l << QStringLiteral("    object ") + kButtons.at(i) + QStringLiteral(": TSpeedButton")
          << QStringLiteral("      Left = %1").arg(260 + 36 * i) << QStringLiteral("      Top = 4")
          << QStringLiteral("      Width = 32") << QStringLiteral("      Height = 32")
          << QStringLiteral("      Hint = ") + dfmString(kHints.at(i)) << QStringLiteral("      ParentShowHint = False")
          << QStringLiteral("      ShowHint = True") << QStringLiteral("      OnClick = ") + kButtons.at(i) + QStringLiteral("Click")
          << QStringLiteral("    end");
    l << QStringLiteral("  end") << QStringLiteral("  object IBDataSet1: TIBDataSet")
      << QStringLiteral("    Database = Dados.IBDatabase1") << QStringLiteral("    Transaction = Dados.IBTransaction1")
      << QStringLiteral("    AfterDelete = IBDataSet1AfterDelete") << QStringLiteral("    AfterPost = IBDataSet1AfterPost")
      << DelphiText::dfmStrings(QStringLiteral("DeleteSQL"), {deleteSql(m)}, QStringLiteral("    "))
      << DelphiText::dfmStrings(QStringLiteral("InsertSQL"), {insertSql(m)}, QStringLiteral("    "))
      << DelphiText::dfmStrings(QStringLiteral("RefreshSQL"), {refreshSql(m)}, QStringLiteral("    "))
      << DelphiText::dfmStrings(QStringLiteral("SelectSQL"), {selectSql(m)}, QStringLiteral("    "))
      << DelphiText::dfmStrings(QStringLiteral("ModifySQL"), {modifySql(m)}, QStringLiteral("    "))
      << QStringLiteral("    Left = 600") << QStringLiteral("    Top = 8");
    // Writes one persistent field object per model entry. String fields get a size of at least 1,
    // BCD fields a fixed precision of 18 with the model's size, and memo fields ftMemo.
    for (const Model::Persistent &p : m.persistent) {
        l << QStringLiteral("    object IBDataSet1") + p.campo + QStringLiteral(": ") + p.className
          << QStringLiteral("      FieldName = ") + dfmString(p.campo);
        if (p.className == QLatin1String("TIBStringField"))
            l << QStringLiteral("      Size = %1").arg(qMax(1, p.size));
        if (p.className == QLatin1String("TIBBCDField"))
            l << QStringLiteral("      Precision = 18") << QStringLiteral("      Size = %1").arg(p.size);
        if (p.className == QLatin1String("TMemoField"))
            l << QStringLiteral("      BlobType = ftMemo");
        l << QStringLiteral("    end");
    }
    l << QStringLiteral("  end") << QStringLiteral("  object DataSource: TDataSource")
      << QStringLiteral("    DataSet = IBDataSet1") << QStringLiteral("    OnStateChange = DataSourceStateChange")
      << QStringLiteral("    Left = 640") << QStringLiteral("    Top = 8") << QStringLiteral("  end");
    // Each lookup pair takes a column 40 pixels further right, starting at 680, with the query at
    // Top 8 and its data source at Top 40, so the second lookup sits at 720.
    int left = 680;
    for (const Model::Field &f : m.fields) {
        if (f.lookupTable.isEmpty())
            continue;
        // The lookup query orders its rows by the shown column.
        l << QStringLiteral("  object Qry_") + f.campo + QStringLiteral(": TIBQuery")
          << QStringLiteral("    Database = Dados.IBDatabase1") << QStringLiteral("    Transaction = Dados.IBTransaction1")
          << DelphiText::dfmStrings(QStringLiteral("SQL"),
                                    {QStringLiteral("SELECT ") + f.lookupKey + QStringLiteral(", ") + f.lookupShown +
                                     QStringLiteral(" FROM ") + f.lookupTable + QStringLiteral(" ORDER BY ") + f.lookupShown},
                                    QStringLiteral("    "))
          << QStringLiteral("    Left = %1").arg(left) << QStringLiteral("    Top = 8") << QStringLiteral("  end")
          << QStringLiteral("  object Ds_") + f.campo + QStringLiteral(": TDataSource")
          << QStringLiteral("    DataSet = Qry_") + f.campo << QStringLiteral("    Left = %1").arg(left)
          << QStringLiteral("    Top = 40") << QStringLiteral("  end");
        left += 40;
    }
    l << QStringLiteral("end");
    return l.text();
}

// Returns quietly when the model cannot be read. Otherwise it writes PaginaN.pas through the
// output tree and then shows the same text in the Saida view.
void DelphiPageForm::GeraPaginaPas()
{
    DelphiPageModel model;
    if (!DelphiPageModel::read(m_context, model))
        return;
    const QString text = pasText(model);
    OutputTree tree = m_context.tree();
    tree.writeOrThrow(tree.classicFile(fileName(model, "pas"), text));
    m_context.surface.showText(QStringLiteral("Saida"), text);
}

// Reads the model again on its own, so the .dfm matches the .pas only if the context does not
// change between the two calls. Nothing is shown here.
void DelphiPageForm::GeraPaginaDfm()
{
    DelphiPageModel model;
    if (!DelphiPageModel::read(m_context, model))
        return;
    OutputTree tree = m_context.tree();
    tree.writeOrThrow(tree.classicFile(fileName(model, "dfm"), dfmText(model)));
}
