/*
 * Writes the desktop project's program files into the classic output tree. dprText builds the
 * program source from four fixed units plus one Pagina unit for each page of the menu. configText
 * and globalText produce the connection settings and the support unit. GeraProjetoDelphi rewrites
 * the program file on every run but writes config.ini and Global.pas only when they are absent, so
 * changes made to those two files after the first run are kept. The three text methods are static
 * and read only their arguments.
 */
#include "desktop/DelphiProjectFiles.h"

#include "generation/GenerationContext.h"
#include "generation/ProjectSnapshot.h"
#include "generation/TextLines.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

// Only a reference is kept, so the context must outlive this object.
DelphiProjectFiles::DelphiProjectFiles(GenerationContext &context) : m_context(context) {}

QString DelphiProjectFiles::dprText(int projeto, const DelphiMenu &menu)
{
    // Every entry ends with a comma, and the last one's comma is swapped for the semicolon that
    // closes the uses clause.
    QStringList uses{QStringLiteral("   Forms,"), QStringLiteral("   Global in 'Global.pas',"),
                     QStringLiteral("   xPrincipal in 'xPrincipal.pas' {Principal},"),
                     QStringLiteral("   Arquivos in 'arquivos.pas' {Dados: TDataModule},")};
    // One unit per menu page, in the menu's order. For example, page 3 adds "Pagina3 in
    // 'Pagina3.pas' {Form3},".
    for (int page : menu.pages())
        uses << QStringLiteral("   Pagina%1 in 'Pagina%1.pas' {Form%1},").arg(page);
    // The list always holds the four fixed entries, so last() exists even when the menu has no
    // pages.
    uses.last().chop(1);
    uses.last() += u';';
    TextLines l;
    // TPrincipal is created before the data module, and the first form CreateForm makes becomes
    // the application's main form.
    l << QStringLiteral("program Projeto%1;").arg(projeto) << QStringLiteral("uses") << uses << QStringLiteral(" ")
      << QStringLiteral("{$R *.res}") << QStringLiteral(" ") << QStringLiteral("begin")
      << QStringLiteral("  Application.Initialize;") << QStringLiteral("  Application.CreateForm(TPrincipal, Principal);")
      << QStringLiteral("  Application.CreateForm(TDados, Dados);") << QStringLiteral("  Application.Run;")
      << QStringLiteral("end.");
    return l.text();
}

QString DelphiProjectFiles::configText(const ProjectSnapshot &project)
{
    TextLines l;
    // Only the user name is trimmed; banco and the password are written as stored.
    l << QStringLiteral("[main]") << QStringLiteral("banco=") + project.banco
      << QStringLiteral("user_name=") + project.usuario.trimmed() << QStringLiteral("password=") + project.senha;
    return l.text();
}

QString DelphiProjectFiles::globalText()
{
    TextLines l;
    // The unit's Pascal source, one line per entry. AjustaControle deletes only the first '&'.
    // LeftClip treats a negative width as 0 and pads with blanks, so LeftClip('abc', 5) gives 'abc
    // ' and LeftClip('abcdef', 2) gives 'ab'.
    l << QStringLiteral("unit Global;") << QString() << QStringLiteral("interface") << QString() << QStringLiteral("uses")
      << QStringLiteral("  SysUtils;") << QString()
      << QStringLiteral("// Path of a figure of the program's \"figuras\" folder.")
      << QStringLiteral("function CaminhoFigura(const Nome: string): string;")
      << QStringLiteral("// True when the figure is in the program's \"figuras\" folder.")
      << QStringLiteral("function CarregaFigura(const Nome: string): Boolean;")
      << QStringLiteral("// The caption without its first '&'.")
      << QStringLiteral("function AjustaControle(const Texto: string): string;")
      << QStringLiteral("// The text cut to the width, or filled with blanks up to it.")
      << QStringLiteral("function LeftClip(const Texto: string; Largura: Integer): string;") << QString()
      << QStringLiteral("implementation") << QString() << QStringLiteral("function CaminhoFigura(const Nome: string): string;")
      << QStringLiteral("begin") << QStringLiteral("  Result := ExtractFilePath(ParamStr(0)) + 'figuras' + PathDelim + Nome;")
      << QStringLiteral("end;") << QString() << QStringLiteral("function CarregaFigura(const Nome: string): Boolean;")
      << QStringLiteral("begin") << QStringLiteral("  Result := FileExists(CaminhoFigura(Nome));") << QStringLiteral("end;")
      << QString() << QStringLiteral("function AjustaControle(const Texto: string): string;") << QStringLiteral("var")
      << QStringLiteral("  P: Integer;") << QStringLiteral("begin") << QStringLiteral("  Result := Texto;")
      << QStringLiteral("  P := Pos('&', Result);") << QStringLiteral("  if P > 0 then")
      << QStringLiteral("    Delete(Result, P, 1);") << QStringLiteral("end;") << QString()
      << QStringLiteral("function LeftClip(const Texto: string; Largura: Integer): string;") << QStringLiteral("begin")
      << QStringLiteral("  if Largura < 0 then") << QStringLiteral("    Largura := 0;")
      << QStringLiteral("  Result := Copy(Texto, 1, Largura);") << QStringLiteral("  while Length(Result) < Largura do")
      << QStringLiteral("    Result := Result + ' ';") << QStringLiteral("end;") << QString() << QStringLiteral("end.");
    return l.text();
}

void DelphiProjectFiles::GeraProjetoDelphi(const DelphiMenu &menu)
{
    TDados &dados = m_context.dados;
    const ProjectSnapshot project = ProjectSnapshot::current(dados);
    // This is only a warning: generation goes on and writes the files anyway.
    if (menu.hasEntryWithoutPage())
        dados.interaction().showMessage(QStringLiteral("Favor Deletar item do Menu e recria-lo novamente"),
                                        UserInteraction::MessageKind::Warning);
    OutputTree tree = m_context.tree();
    // The program file is rewritten on every run, so changes to the menu's pages always reach the
    // uses clause.
    tree.writeOrThrow(tree.classicFile(QStringLiteral("Projeto%1.DPR").arg(project.projeto), dprText(project.projeto, menu)));
    // Existing files are left untouched, so connection settings already edited are not reset.
    if (!tree.exists(OutputTree::Family::Classic, QStringLiteral("config.ini")))
        tree.writeOrThrow(tree.classicFile(QStringLiteral("config.ini"), configText(project)));
    if (!tree.exists(OutputTree::Family::Classic, QStringLiteral("Global.pas")))
        tree.writeOrThrow(tree.classicFile(QStringLiteral("Global.pas"), globalText()));
}
