/*
 * Produces the main MDI form of the generated desktop program. dfmText lays out the form file: a
 * header panel with the title and home and back buttons, a browser panel, and a main menu built
 * from DelphiMenu. pasText writes the matching unit. The two texts must agree on names: each menu
 * top and entry the form creates is declared in the unit, and each entry's name plus "Click" is
 * both its OnClick in the form and a generated handler. The separator and Sair1 item go under the
 * first top in both texts. The Gera methods write the files; the unit is also shown.
 */
#include "desktop/DelphiMainForm.h"

#include "desktop/DelphiText.h"
#include "generation/GenerationContext.h"
#include "generation/GenerationSurface.h"
#include "generation/ProjectSnapshot.h"
#include "generation/TextLines.h"

DelphiMainForm::DelphiMainForm(GenerationContext &context) : m_context(context) {}

QString DelphiMainForm::dfmText(const DelphiMenu &menu, const QString &titulo)
{
    using DelphiText::dfmString;
    TextLines l;
    // The title is used twice, as the form caption and as LabelTopo's caption. Each handler named
    // here (FormCreate, FormDestroy, CasaClick, SpeedButton6Click, URLsKeyPress, Sair1Click) has a
    // matching declaration and body in pasText.
    l << QStringLiteral("object Principal: TPrincipal") << QStringLiteral("  Left = 0") << QStringLiteral("  Top = 0")
      << QStringLiteral("  Width = 870") << QStringLiteral("  Height = 500") << QStringLiteral("  Caption = ") + dfmString(titulo)
      << QStringLiteral("  FormStyle = fsMDIForm") << QStringLiteral("  Menu = MainMenu1")
      << QStringLiteral("  WindowState = wsMaximized") << QStringLiteral("  OnCreate = FormCreate")
      << QStringLiteral("  OnDestroy = FormDestroy") << QStringLiteral("  PixelsPerInch = 96")
      << QStringLiteral("  TextHeight = 13") << QStringLiteral("  object PanelAtalho: TPanel")
      << QStringLiteral("    Left = 0") << QStringLiteral("    Top = 0") << QStringLiteral("    Width = 862")
      << QStringLiteral("    Height = 42") << QStringLiteral("    Align = alTop") << QStringLiteral("    Color = clBlack")
      << QStringLiteral("    TabOrder = 0") << QStringLiteral("    object ImagemTopo: TImage")
      << QStringLiteral("      Left = 0") << QStringLiteral("      Top = 0") << QStringLiteral("      Width = 862")
      << QStringLiteral("      Height = 42") << QStringLiteral("      Align = alClient") << QStringLiteral("      Stretch = True")
      << QStringLiteral("    end") << QStringLiteral("    object LabelTopo: TLabel") << QStringLiteral("      Left = 48")
      << QStringLiteral("      Top = 8") << QStringLiteral("      Width = 400") << QStringLiteral("      Height = 24")
      << QStringLiteral("      Caption = ") + dfmString(titulo) << QStringLiteral("      Font.Color = clYellow")
      << QStringLiteral("      Font.Height = -19") << QStringLiteral("      Font.Name = 'Times New Roman'")
      << QStringLiteral("      Font.Style = [fsBold]") << QStringLiteral("      ParentFont = False")
      << QStringLiteral("      Transparent = True") << QStringLiteral("    end") << QStringLiteral("    object Casa: TSpeedButton")
      << QStringLiteral("      Left = 8") << QStringLiteral("      Top = 5") << QStringLiteral("      Width = 32")
      << QStringLiteral("      Height = 32") << QStringLiteral("      Hint = 'Tela Inicial'")
      << QStringLiteral("      ParentShowHint = False") << QStringLiteral("      ShowHint = True")
      << QStringLiteral("      OnClick = CasaClick") << QStringLiteral("    end")
      << QStringLiteral("    object LabelCredito: TLabel") << QStringLiteral("      Left = 600") << QStringLiteral("      Top = 26")
      << QStringLiteral("      Width = 150") << QStringLiteral("      Height = 13")
      << QStringLiteral("      Caption = 'Gerado pelo Palomir'") << QStringLiteral("      Font.Color = clWhite")
      << QStringLiteral("      ParentFont = False") << QStringLiteral("      Transparent = True") << QStringLiteral("    end")
      << QStringLiteral("    object PanelIcones: TPanel") << QStringLiteral("      Left = 780") << QStringLiteral("      Top = 0")
      << QStringLiteral("      Width = 82") << QStringLiteral("      Height = 42") << QStringLiteral("      Align = alRight")
      << QStringLiteral("      Color = clBlack") << QStringLiteral("      TabOrder = 0")
      << QStringLiteral("      object Imagem: TImage") << QStringLiteral("        Left = 4") << QStringLiteral("        Top = 4")
      << QStringLiteral("        Width = 34") << QStringLiteral("        Height = 34") << QStringLiteral("        Stretch = True")
      << QStringLiteral("      end") << QStringLiteral("      object SpeedButton6: TSpeedButton")
      << QStringLiteral("        Left = 44") << QStringLiteral("        Top = 5") << QStringLiteral("        Width = 32")
      << QStringLiteral("        Height = 32") << QStringLiteral("        Hint = 'Retorna p/ Tela Anterior'")
      << QStringLiteral("        ParentShowHint = False") << QStringLiteral("        ShowHint = True")
      << QStringLiteral("        OnClick = SpeedButton6Click") << QStringLiteral("      end") << QStringLiteral("    end")
      << QStringLiteral("  end") << QStringLiteral("  object PanelPrincipal: TPanel") << QStringLiteral("    Left = 0")
      << QStringLiteral("    Top = 42") << QStringLiteral("    Width = 862") << QStringLiteral("    Height = 404")
      << QStringLiteral("    Align = alClient") << QStringLiteral("    TabOrder = 1")
      << QStringLiteral("    object PanelInternet: TPanel") << QStringLiteral("      Left = 0") << QStringLiteral("      Top = 0")
      << QStringLiteral("      Width = 862") << QStringLiteral("      Height = 404") << QStringLiteral("      Align = alClient")
      << QStringLiteral("      TabOrder = 0") << QStringLiteral("      object URLs: TComboBox")
      << QStringLiteral("        Left = 0") << QStringLiteral("        Top = 0") << QStringLiteral("        Width = 862")
      << QStringLiteral("        Height = 21") << QStringLiteral("        Align = alTop") << QStringLiteral("        TabOrder = 0")
      << QStringLiteral("        OnKeyPress = URLsKeyPress") << QStringLiteral("      end")
      << QStringLiteral("      object WebBrowser1: TWebBrowser") << QStringLiteral("        Left = 0")
      << QStringLiteral("        Top = 21") << QStringLiteral("        Width = 862") << QStringLiteral("        Height = 383")
      << QStringLiteral("        Align = alClient") << QStringLiteral("        TabOrder = 1") << QStringLiteral("      end")
      << QStringLiteral("    end") << QStringLiteral("  end") << QStringLiteral("  object MainMenu1: TMainMenu")
      << QStringLiteral("    Left = 16") << QStringLiteral("    Top = 56");
    // An index loop is used because the first top (t == 0) gets the separator and the exit item
    // appended after its own entries.
    for (int t = 0; t < menu.tops.size(); ++t) {
        const DelphiMenu::Top &top = menu.tops.at(t);
        // Each top is a TMenuItem nested in MainMenu1; its entries nest one level deeper, each
        // wired to the handler named after it.
        l << QStringLiteral("    object ") + top.name + QStringLiteral(": TMenuItem")
          << QStringLiteral("      Caption = ") + dfmString(top.caption);
        for (const DelphiMenu::Entry &entry : top.entries)
            l << QStringLiteral("      object ") + entry.name + QStringLiteral(": TMenuItem")
              << QStringLiteral("        Caption = ") + dfmString(entry.caption)
              << QStringLiteral("        OnClick = ") + entry.name + QStringLiteral("Click") << QStringLiteral("      end");
        // Example: with tops A and B, only A ends with the '-' separator and &Sair, so the exit
        // item appears once; with no tops, MainMenu1 is written empty.
        if (t == 0)
            l << QStringLiteral("      object TracoMenu: TMenuItem") << QStringLiteral("        Caption = '-'")
              << QStringLiteral("      end") << QStringLiteral("      object Sair1: TMenuItem")
              << QStringLiteral("        Caption = '&Sair'") << QStringLiteral("        OnClick = Sair1Click")
              << QStringLiteral("      end");
        // Closes the top's object after its entries and any extras.
        l << QStringLiteral("    end");
    }
    // Closes MainMenu1 and then the form object.
    l << QStringLiteral("  end") << QStringLiteral("end");
    return l.text();
}

QString DelphiMainForm::pasText(const DelphiMenu &menu)
{
    TextLines l;
    // The class declares each component the form file creates, with the same name and class.
    // CM_HOMEPAGEREQUEST is a private window message used to delay the first page load.
    l << QStringLiteral("unit xPrincipal;") << QString() << QStringLiteral("interface") << QString() << QStringLiteral("uses")
      << QStringLiteral("  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs, StdCtrls,")
      << QStringLiteral("  ExtCtrls, Buttons, Menus, IniFiles, OleCtrls, SHDocVw, Global;") << QString()
      << QStringLiteral("const") << QStringLiteral("  CM_HOMEPAGEREQUEST = WM_USER + $1000;") << QString()
      << QStringLiteral("type") << QStringLiteral("  TPrincipal = class(TForm)") << QStringLiteral("    PanelAtalho: TPanel;")
      << QStringLiteral("    ImagemTopo: TImage;") << QStringLiteral("    LabelTopo: TLabel;")
      << QStringLiteral("    Casa: TSpeedButton;") << QStringLiteral("    LabelCredito: TLabel;")
      << QStringLiteral("    PanelIcones: TPanel;") << QStringLiteral("    Imagem: TImage;")
      << QStringLiteral("    SpeedButton6: TSpeedButton;") << QStringLiteral("    PanelPrincipal: TPanel;")
      << QStringLiteral("    PanelInternet: TPanel;") << QStringLiteral("    URLs: TComboBox;")
      << QStringLiteral("    WebBrowser1: TWebBrowser;") << QStringLiteral("    MainMenu1: TMainMenu;");
    // Follows the same order as dfmText. The first top is picked out by comparing its address with
    // tops.first() instead of by index, and it adds TracoMenu and Sair1 right after that top's
    // entries.
    for (const DelphiMenu::Top &top : menu.tops) {
        l << QStringLiteral("    ") + top.name + QStringLiteral(": TMenuItem;");
        for (const DelphiMenu::Entry &entry : top.entries)
            l << QStringLiteral("    ") + entry.name + QStringLiteral(": TMenuItem;");
        if (&top == &menu.tops.first())
            l << QStringLiteral("    TracoMenu: TMenuItem;") << QStringLiteral("    Sair1: TMenuItem;");
    }
    // The fixed handlers come first, then one Click procedure per entry from menu.entries(), the
    // names dfmText assigns to OnClick.
    l << QStringLiteral("    procedure FormCreate(Sender: TObject);") << QStringLiteral("    procedure FormDestroy(Sender: TObject);")
      << QStringLiteral("    procedure CasaClick(Sender: TObject);") << QStringLiteral("    procedure Sair1Click(Sender: TObject);")
      << QStringLiteral("    procedure SpeedButton6Click(Sender: TObject);")
      << QStringLiteral("    procedure URLsKeyPress(Sender: TObject; var Key: Char);");
    for (const DelphiMenu::Entry &entry : menu.entries())
        l << QStringLiteral("    procedure ") + entry.name + QStringLiteral("Click(Sender: TObject);");
    l << QStringLiteral("  private") << QStringLiteral("    procedure HomePageRequest(var Message: TMessage); message CM_HOMEPAGEREQUEST;")
      << QStringLiteral("  public") << QStringLiteral("    Config, UserIni : TIniFile;") << QStringLiteral("    UpdateCombo: Boolean;")
      << QStringLiteral("    procedure AbrirForm(Formulario: TForm; TFormulario: TFormClass);")
      << QStringLiteral("    function FindAddress: string;") << QStringLiteral("  end;") << QString() << QStringLiteral("var")
      << QStringLiteral("  Principal: TPrincipal;") << QString() << QStringLiteral("implementation") << QString();
    // The implementation uses arquivos, the data module unit, plus one PaginaN unit for each
    // number in menu.pages(). Example: pages 3 and 7 give "uses arquivos, Pagina3, Pagina7;".
    QStringList units{QStringLiteral("arquivos")};
    for (int page : menu.pages())
        units << QStringLiteral("Pagina%1").arg(page);
    l << QStringLiteral("uses") << QStringLiteral("  ") + units.join(QStringLiteral(", ")) + u';' << QString()
      << QStringLiteral("{$R *.DFM}") << QString();
    // FormCreate posts CM_HOMEPAGEREQUEST instead of navigating at once, so the browser loads
    // after the form is created. HomePageRequest then opens the 'seminternet' key of section main
    // in config.ini, or about:blank when that key is empty. AbrirForm maximises and raises an open
    // child of the requested class, and creates a new one only when none exists.
    l << QStringLiteral("procedure TPrincipal.FormCreate(Sender: TObject);") << QStringLiteral("begin")
      << QStringLiteral("  Config := TIniFile.Create(ExtractFilePath(Application.ExeName) + 'config.ini');")
      << QStringLiteral("  UpdateCombo := False;") << QStringLiteral("  if CarregaFigura('casa.bmp') then")
      << QStringLiteral("    Casa.Glyph.LoadFromFile(CaminhoFigura('casa.bmp'));")
      << QStringLiteral("  PostMessage(Handle, CM_HOMEPAGEREQUEST, 0, 0);") << QStringLiteral("end;") << QString()
      << QStringLiteral("procedure TPrincipal.FormDestroy(Sender: TObject);") << QStringLiteral("begin")
      << QStringLiteral("  Config.Free;") << QStringLiteral("  UserIni.Free;") << QStringLiteral("end;") << QString()
      << QStringLiteral("procedure TPrincipal.CasaClick(Sender: TObject);") << QStringLiteral("begin")
      << QStringLiteral("  if MDIChildCount > 0 then") << QStringLiteral("    PanelPrincipal.Visible := not PanelPrincipal.Visible;")
      << QStringLiteral("end;") << QString() << QStringLiteral("procedure TPrincipal.Sair1Click(Sender: TObject);")
      << QStringLiteral("begin") << QStringLiteral("  Close;") << QStringLiteral("end;") << QString()
      << QStringLiteral("procedure TPrincipal.SpeedButton6Click(Sender: TObject);") << QStringLiteral("begin")
      << QStringLiteral("  if ActiveMDIChild <> nil then") << QStringLiteral("    ActiveMDIChild.Close;")
      << QStringLiteral("end;") << QString()
      << QStringLiteral("procedure TPrincipal.URLsKeyPress(Sender: TObject; var Key: Char);") << QStringLiteral("begin")
      << QStringLiteral("  if (Key = #13) and (Trim(URLs.Text) <> '') then") << QStringLiteral("  begin")
      << QStringLiteral("    WebBrowser1.Navigate(Trim(URLs.Text));") << QStringLiteral("    Key := #0;")
      << QStringLiteral("  end;") << QStringLiteral("end;") << QString()
      << QStringLiteral("procedure TPrincipal.AbrirForm(Formulario: TForm; TFormulario: TFormClass);")
      << QStringLiteral("var") << QStringLiteral("  I: Integer;") << QStringLiteral("begin")
      << QStringLiteral("  PanelPrincipal.Visible := False;") << QStringLiteral("  for I := 0 to MDIChildCount - 1 do")
      << QStringLiteral("    if MDIChildren[I] is TFormulario then") << QStringLiteral("    begin")
      << QStringLiteral("      MDIChildren[I].WindowState := wsMaximized;") << QStringLiteral("      MDIChildren[I].BringToFront;")
      << QStringLiteral("      Exit;") << QStringLiteral("    end;") << QStringLiteral("  Formulario := TFormulario.Create(Application);")
      << QStringLiteral("  Formulario.Show;") << QStringLiteral("end;") << QString()
      << QStringLiteral("function TPrincipal.FindAddress: string;") << QStringLiteral("begin")
      << QStringLiteral("  Result := Trim(Config.ReadString('main', 'seminternet', ''));") << QStringLiteral("end;") << QString()
      << QStringLiteral("procedure TPrincipal.HomePageRequest(var Message: TMessage);") << QStringLiteral("begin")
      << QStringLiteral("  if FindAddress <> '' then") << QStringLiteral("    WebBrowser1.Navigate(FindAddress)")
      << QStringLiteral("  else") << QStringLiteral("    WebBrowser1.Navigate('about:blank');") << QStringLiteral("end;")
      << QString();
    // Each entry handler first copies its caption through AjustaControle into LabelTopo.
    for (const DelphiMenu::Entry &entry : menu.entries()) {
        l << QStringLiteral("procedure TPrincipal.") + entry.name + QStringLiteral("Click(Sender: TObject);")
          << QStringLiteral("begin")
          << QStringLiteral("  LabelTopo.Caption := AjustaControle(") + entry.name + QStringLiteral(".Caption);");
        // A positive page number opens that page's form. Example: pagina 4 writes AbrirForm(Form4,
        // TForm4). A value of 0 or less only shows a message asking the user to delete and
        // recreate the item.
        if (entry.pagina > 0)
            l << QStringLiteral("  AbrirForm(Form%1, TForm%1);").arg(entry.pagina);
        else
            l << QStringLiteral("  ShowMessage('Favor Deletar item do Menu e recria-lo novamente');");
        l << QStringLiteral("end;") << QString();
    }
    l << QStringLiteral("end.");
    return l.text();
}

void DelphiMainForm::GeraPrincipalDfm(const DelphiMenu &menu)
{
    OutputTree tree = m_context.tree();
    // The title comes from the project snapshot taken when the file is written.
    tree.writeOrThrow(
        tree.classicFile(QStringLiteral("xPrincipal.DFM"), dfmText(menu, ProjectSnapshot::current(m_context.dados).titulo)));
}

void DelphiMainForm::GeraPrincipalPas(const DelphiMenu &menu)
{
    // The text is built once, then both written to xPrincipal.PAS and shown on the "Saida"
    // surface.
    const QString text = pasText(menu);
    OutputTree tree = m_context.tree();
    tree.writeOrThrow(tree.classicFile(QStringLiteral("xPrincipal.PAS"), text));
    m_context.surface.showText(QStringLiteral("Saida"), text);
}
