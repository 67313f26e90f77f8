/*
 * Produces the text of the generated program's data module. The module is a Pascal unit declaring
 * TDados with an IBX database and transaction, plus its form file holding the component
 * properties. pasText is fixed text; its DataModuleCreate reads user, password and database from
 * config.ini at run time and replaces the form's values only when they are non-empty. dfmText
 * takes the design-time connection from the project snapshot. The two Gera methods write each text
 * as a classic file of the output tree through writeOrThrow.
 */
#include "desktop/DelphiDataModule.h"

#include "desktop/DelphiText.h"
#include "generation/GenerationContext.h"
#include "generation/ProjectSnapshot.h"
#include "generation/TextLines.h"

DelphiDataModule::DelphiDataModule(GenerationContext &context) : m_context(context) {}

QString DelphiDataModule::pasText()
{
    // TextLines collects one entry per generated line; text() joins them into the file body.
    TextLines l;
    // The generated DataModuleCreate ends the program when config.ini is missing beside the
    // executable, and closes the database before changing it. It replaces Params[0] and Params[1]
    // by position, which matches dfmText writing user_name first and password second. Example: a
    // config with only banco set keeps the user and password from the form file and changes just
    // the database name.
    l << QStringLiteral("unit arquivos;") << QString() << QStringLiteral("interface") << QString()
      << QStringLiteral("uses") << QStringLiteral("  SysUtils, Classes, Forms, Dialogs, IniFiles, IBDatabase;") << QString()
      << QStringLiteral("type") << QStringLiteral("  TDados = class(TDataModule)")
      << QStringLiteral("    IBDatabase1: TIBDatabase;") << QStringLiteral("    IBTransaction1: TIBTransaction;")
      << QStringLiteral("    procedure DataModuleCreate(Sender: TObject);") << QStringLiteral("  private")
      << QStringLiteral("    function Valor(Config: TIniFile; const Chave, Alternativa: string): string;")
      << QStringLiteral("  end;") << QString() << QStringLiteral("var") << QStringLiteral("  Dados: TDados;") << QString()
      << QStringLiteral("implementation") << QString() << QStringLiteral("{$R *.dfm}") << QString()
      // The project file writes its settings to section "main"; a hand-made
      // config.ini may keep them in "sgbd", which is read first.
      << QStringLiteral("function TDados.Valor(Config: TIniFile; const Chave, Alternativa: string): string;")
      << QStringLiteral("begin") << QStringLiteral("  Result := Trim(Config.ReadString('sgbd', Chave, ''));")
      << QStringLiteral("  if Result = '' then") << QStringLiteral("    Result := Trim(Config.ReadString('main', Alternativa, ''));")
      << QStringLiteral("end;") << QString() << QStringLiteral("procedure TDados.DataModuleCreate(Sender: TObject);")
      << QStringLiteral("var") << QStringLiteral("  Arquivo, Usuario, Senha, Banco: string;")
      << QStringLiteral("  Config: TIniFile;") << QStringLiteral("begin")
      << QStringLiteral("  Arquivo := ExtractFilePath(Application.ExeName) + 'config.ini';")
      << QStringLiteral("  if not FileExists(Arquivo) then") << QStringLiteral("  begin")
      << QStringLiteral("    ShowMessage('Falta arquivo config.ini' + #13#10 + 'Impossivel continuar');")
      << QStringLiteral("    Application.Terminate;") << QStringLiteral("    Exit;") << QStringLiteral("  end;")
      << QStringLiteral("  IBDatabase1.Close;") << QStringLiteral("  Config := TIniFile.Create(Arquivo);")
      << QStringLiteral("  try") << QStringLiteral("    Usuario := Valor(Config, 'usuario', 'user_name');")
      << QStringLiteral("    Senha := Valor(Config, 'password', 'password');")
      << QStringLiteral("    Banco := Valor(Config, 'banco', 'banco');") << QStringLiteral("  finally")
      << QStringLiteral("    Config.Free;") << QStringLiteral("  end;") << QStringLiteral("  if Usuario <> '' then")
      << QStringLiteral("    IBDatabase1.Params[0] := 'user_name=' + Usuario;") << QStringLiteral("  if Senha <> '' then")
      << QStringLiteral("    IBDatabase1.Params[1] := 'password=' + Senha;") << QStringLiteral("  if Banco <> '' then")
      << QStringLiteral("    IBDatabase1.DatabaseName := Banco;") << QStringLiteral("  IBDatabase1.Open;")
      << QStringLiteral("end;") << QString() << QStringLiteral("end.");
    return l.text();
}

QString DelphiDataModule::dfmText(const ProjectSnapshot &project)
{
    using DelphiText::dfmString;
    // A dialect the engine does not know would not load; 3 is the default.
    bool number = false;
    const int value = project.dialeto.toInt(&number);
    // Only a whole number from 1 to 3 is kept. Example: "1" stays "1", while "0", "4" or "abc" all
    // become "3".
    const QString dialeto = number && value >= 1 && value <= 3 ? QString::number(value) : QStringLiteral("3");
    TextLines l;
    // The database name and user are trimmed but the password is written as it is; string values
    // go through dfmString for form-file quoting. The transaction gets read_committed, rec_version
    // and nowait as its params.
    l << QStringLiteral("object Dados: TDados") << QStringLiteral("  OldCreateOrder = False")
      << QStringLiteral("  OnCreate = DataModuleCreate") << QStringLiteral("  Left = 200") << QStringLiteral("  Top = 120")
      << QStringLiteral("  Height = 150") << QStringLiteral("  Width = 215") << QStringLiteral("  object IBDatabase1: TIBDatabase")
      << QStringLiteral("    DatabaseName = ") + dfmString(project.banco.trimmed())
      << DelphiText::dfmStrings(QStringLiteral("Params"),
                                {QStringLiteral("user_name=") + project.usuario.trimmed(),
                                 QStringLiteral("password=") + project.senha},
                                QStringLiteral("    "))
      << QStringLiteral("    LoginPrompt = False") << QStringLiteral("    DefaultTransaction = IBTransaction1")
      << QStringLiteral("    SQLDialect = ") + dialeto << QStringLiteral("    Left = 32") << QStringLiteral("    Top = 16")
      << QStringLiteral("  end") << QStringLiteral("  object IBTransaction1: TIBTransaction")
      << QStringLiteral("    DefaultDatabase = IBDatabase1")
      << DelphiText::dfmStrings(QStringLiteral("Params"),
                                {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")},
                                QStringLiteral("    "))
      << QStringLiteral("    Left = 120") << QStringLiteral("    Top = 16") << QStringLiteral("  end") << QStringLiteral("end");
    return l.text();
}

void DelphiDataModule::GeraArquivosPas()
{
    OutputTree tree = m_context.tree();
    tree.writeOrThrow(tree.classicFile(QStringLiteral("arquivos.pas"), pasText()));
}

void DelphiDataModule::GeraArquivosDfm()
{
    OutputTree tree = m_context.tree();
    // The snapshot is taken at write time from m_context.dados, so it reflects the project as it
    // is when the file is generated.
    tree.writeOrThrow(tree.classicFile(QStringLiteral("arquivos.dfm"), dfmText(ProjectSnapshot::current(m_context.dados))));
}
