/*
 * Generates the VBScript of a classic ASP save endpoint as lists of lines that the caller puts
 * together. The constructor drops password fields, so every later method works only on the fields
 * that are saved. prologue emits the session guard, includes, helper routines and the POST/token
 * check. valueLines declares one vl variable per field, which camposLines then refers to by name,
 * so its lines must come first in the page. camposLines fills the parallel arrays that insertLines
 * and updateLines walk by index, after declarations() has declared their working variables;
 * failures in both go to the Sub from failureSub.
 */
#include "generation/SaveEndpointASP.h"

#include "generation/AspPageText.h"
#include "generation/ListingColumns.h"

namespace {

// Every repository name, suffix and message placed in generated code goes through this to become a
// VBScript string literal.
QString vb(const QString &text)
{
    return AspPageText::literal(text);
}

// CAMPO, trimmed, is used as the SQL column name, the posted form key (with suffix) and the base
// of the variable name.
QString fieldName(const RepositoryRow &field)
{
    return field.trimmed(QStringLiteral("CAMPO"));
}

// VBScript names allow letters, digits and "_".
QString variable(const RepositoryRow &field)
{
    QString name = fieldName(field);
    // Each character that is not an ASCII letter or digit becomes "_". For example "DATA-NASC"
    // gives "vlDATA_NASC", and "AÇÃO" gives "vlA__O".
    for (QChar &c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            c = u'_';
    // The "vl" prefix makes the name start with a letter even when CAMPO starts with a digit or
    // "_".
    return QStringLiteral("vl") + name;
}

bool oneOf(const QString &kind, std::initializer_list<const char *> kinds)
{
    // This is an exact, case-sensitive match against each literal, so "lista" is not "LISTA".
    for (const char *k : kinds)
        if (kind == QLatin1String(k))
            return true;
    return false;
}

// Passwords cannot be hashed one-way in classic ASP; they are not saved here.
bool isPassword(const QString &kind)
{
    return oneOf(kind, {"SENHA", "PASSWORD"});
}

} // namespace

// Password fields are left out here, so no method reads them from the form, compares them or
// writes them.
SaveEndpointASP::SaveEndpointASP(const QList<RepositoryRow> &fields, const Options &options)
    : m_options(options)
{
    for (const RepositoryRow &field : fields)
        if (!isPassword(ListingColumns::kind(field)))
            m_fields << field;
}

QStringList SaveEndpointASP::prologue(const QString &title, const QString &acesso) const
{
    // The acesso assignment is in its own script block before rotina.asp is included, so the value
    // is already set when that include's code runs.
    QStringList lines = AspPageText::sessionGuard();
    // Emitted helpers: AvisarNoCampo sets the status only when one is given, writes an alert and
    // ends the response, so nothing after it runs. Postado gives Null for an absent field, and the
    // first value when a field was posted several times. Vazio is true for Null or blank after
    // trimming. Digitos keeps only 0-9: "(11) 9876-5432" gives "1198765432", and no digits gives
    // Null. Diferente compares DATA by the first 16 characters of TextoData, HORA by HH:MM, and
    // numbers after swapping "." for the locale's separator taken from CStr(1.5). Case Else
    // compares text, with Null written as "null".
    lines
        << AspPageText::include(QStringLiteral("/conexao.asp"))
        << AspPageText::include(QStringLiteral("/funcoes.asp")) << QStringLiteral("<%")
        << QStringLiteral("Dim acesso") << QStringLiteral("acesso = %1").arg(vb(acesso))
        << QStringLiteral("%>") << AspPageText::include(QStringLiteral("/rotina.asp"))
        << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html lang=\"pt-BR\">")
        << QStringLiteral("<head>") << QStringLiteral("    <title>%1</title>").arg(title)
        << QStringLiteral("</head>") << QStringLiteral("<body>") << QStringLiteral("<%")
        << AspPageText::helperFunctions()
        << QStringList{
               QStringLiteral("Sub Avisar(mensagem, situacao)"),
               QStringLiteral("    AvisarNoCampo mensagem, situacao, Null"),
               QStringLiteral("End Sub"),
               // A form that asked for JSON shows the message under the field.
               QStringLiteral("Sub AvisarNoCampo(mensagem, situacao, campo)"),
               QStringLiteral("    KitResponderErroGravacao mensagem, situacao, campo"),
               QStringLiteral("    If situacao <> \"\" Then Response.Status = situacao"),
               QStringLiteral("    Response.Write \"<script>alert(\" & JsonTexto(mensagem) & \"); "
                              "window.history.back();</script></body></html>\""),
               QStringLiteral("    Response.End"),
               QStringLiteral("End Sub"),
               QStringLiteral("Function Postado(nome)"),
               QStringLiteral("    If Request.Form(nome).Count = 0 Then Postado = Null Else Postado = "
                              "Request.Form(nome)(1)"),
               QStringLiteral("End Function"),
               QStringLiteral("Function Vazio(valor)"),
               QStringLiteral("    Vazio = IsNull(valor) Or Trim(valor & \"\") = \"\""),
               QStringLiteral("End Function"),
               QStringLiteral("Function Digitos(valor)"),
               QStringLiteral("    Dim i, c, saida"),
               QStringLiteral("    saida = \"\""),
               QStringLiteral("    For i = 1 To Len(valor & \"\")"),
               QStringLiteral("        c = Mid(valor, i, 1)"),
               QStringLiteral("        If c >= \"0\" And c <= \"9\" Then saida = saida & c"),
               QStringLiteral("    Next"),
               QStringLiteral("    If saida = \"\" Then Digitos = Null Else Digitos = saida"),
               QStringLiteral("End Function"),
               QStringLiteral("Function Texto(valor)"),
               QStringLiteral("    If IsNull(valor) Then Texto = \"\" Else Texto = Trim(CStr(valor))"),
               QStringLiteral("End Function"),
               QStringLiteral(
                   "' Se o valor novo difere do gravado, pelo tipo do campo (10:30:00 e 10:30 são iguais)."),
               QStringLiteral("Function Diferente(tipo, gravado, novo)"),
               QStringLiteral("    Select Case tipo"),
               QStringLiteral("        Case \"DATA\""),
               QStringLiteral(
                   "            Diferente = (Left(TextoData(gravado), 16) <> Left(TextoData(novo), 16))"),
               QStringLiteral("        Case \"TIMESTAMP\""),
               QStringLiteral("            If IsDate(gravado) And IsDate(novo) Then"),
               QStringLiteral("                Diferente = (CDate(gravado) <> CDate(novo))"),
               QStringLiteral("            Else"),
               QStringLiteral("                Diferente = (Texto(gravado) <> Texto(novo))"),
               QStringLiteral("            End If"),
               QStringLiteral("        Case \"LISTA\", \"INTEIRO\", \"NUMERO\", \"DINHEIRO\""),
               QStringLiteral("            If Vazio(gravado) Or Vazio(novo) Then"),
               QStringLiteral("                Diferente = (Vazio(gravado) <> Vazio(novo))"),
               QStringLiteral("            ElseIf IsNumeric(gravado) And IsNumeric(novo) Then"),
               QStringLiteral("                Diferente = (CDbl(gravado) <> CDbl(Replace(novo, \".\", "
                              "Mid(CStr(1.5), 2, 1))))"),
               QStringLiteral("            Else"),
               QStringLiteral("                Diferente = (Texto(gravado) <> Texto(novo))"),
               QStringLiteral("            End If"),
               QStringLiteral("        Case \"MEMO\""),
               QStringLiteral("            Diferente = (Trim(Replace(Replace(gravado & \"\", vbCrLf, vbLf), "
                              "vbCr, vbLf)) <> "
                              "Trim(Replace(Replace(novo & \"\", vbCrLf, vbLf), vbCr, vbLf)))"),
               QStringLiteral("        Case \"HORA\""),
               QStringLiteral("            Diferente = (Hora5(gravado) <> Hora5(novo))"),
               QStringLiteral("        Case Else"),
               QStringLiteral("            Diferente = (TextoOuNull(gravado) <> TextoOuNull(novo))"),
               QStringLiteral("    End Select"),
               QStringLiteral("End Function"),
               QStringLiteral("Function Hora5(valor)"),
               QStringLiteral("    Dim t"),
               QStringLiteral("    If IsDate(valor) And Not IsNull(valor) Then"),
               QStringLiteral("        t = Right(\"0\" & Hour(CDate(valor)), 2) & \":\" & Right(\"0\" & "
                              "Minute(CDate(valor)), 2)"),
               QStringLiteral("    Else"),
               QStringLiteral("        t = Texto(valor)"),
               QStringLiteral("    End If"),
               QStringLiteral("    If Len(t) >= 5 Then Hora5 = Left(t, 5) Else Hora5 = \"\""),
               QStringLiteral("End Function"),
               QStringLiteral("Function TextoData(valor)"),
               QStringLiteral("    If IsDate(valor) And Not IsNull(valor) Then TextoData = DataISO(valor) "
                              "Else TextoData = Texto(valor)"),
               QStringLiteral("End Function"),
               QStringLiteral("Function TextoOuNull(valor)"),
               QStringLiteral(
                   "    If IsNull(valor) Then TextoOuNull = \"null\" Else TextoOuNull = CStr(valor)"),
               QStringLiteral("End Function"),
               QStringLiteral("' Só grava um POST que traz o token desta sessão."),
               QStringLiteral("If Request.ServerVariables(\"REQUEST_METHOD\") <> \"POST\" Or "
                              "Session(\"CSRF\") & \"\" = \"\" "
                              "Or Request.Form(\"csrf\") & \"\" <> Session(\"CSRF\") & \"\" Then"),
               QStringLiteral("    Avisar \"Requisição inválida: recarregue a página e tente novamente.\", "
                              "\"403 Forbidden\""),
               QStringLiteral("End If"),
           };
    // The last emitted block stops the page with 403 unless the request is a POST whose csrf field
    // equals a non-empty Session("CSRF").
    return lines;
}

QStringList SaveEndpointASP::rightsCheck(const QString &isNew)
{
    // isNew is substituted twice and wrapped as Not (%1), so a compound test is negated as a
    // whole. A new record needs rowAcessoIncluir "S" and a change needs rowAcessoAlterar "S". Any
    // other value, blank included, stops the page through Avisar.
    return {
        QStringLiteral(
            "If (%1 And rowAcessoIncluir <> \"S\") Or (Not (%1) And rowAcessoAlterar <> \"S\") Then")
            .arg(isNew),
        QStringLiteral("    Avisar \"Acesso negado: você não tem permissão para gravar este registro.\", "
                       "\"403 Forbidden\""),
        QStringLiteral("End If"),
    };
}

QStringList SaveEndpointASP::valueLines() const
{
    QStringList lines;
    for (const RepositoryRow &field : m_fields) {
        const QString name = fieldName(field);
        const QString kind = ListingColumns::kind(field);
        const QString var = variable(field);
        // The form key is CAMPO followed by the suffix. List kinds read the same key with "cp" in
        // front; for example with suffix "X", field NOME is read as "NOMEX" or "cpNOMEX".
        const QString posted = QStringLiteral("Postado(%1)").arg(vb(name + m_options.suffix));
        const QString postedCp =
            QStringLiteral("Postado(%1)").arg(vb(QStringLiteral("cp") + name + m_options.suffix));
        // OBRIGATORIO "S" decides whether an absent or blank value becomes "" (kept) or Null, for
        // COMBO, DINHEIRO and the kinds with no branch of their own.
        const bool required = field.is(QStringLiteral("OBRIGATORIO"), QStringLiteral("S"));
        lines << QStringLiteral("Dim ") + var;
        if (kind == QLatin1String("ONOFF")) {
            const QString letters = field.trimmed(QStringLiteral("VALORPOPUP"));
            // Without VALORPOPUP a blank switch stores "N" and a ticked one "S". With letters, for
            // example "AB", blank stores Null and ticked stores "A", the first letter.
            lines << QStringLiteral("If Vazio(%1) Then %2 = %3 Else %2 = %4")
                         .arg(posted, var,
                              letters.isEmpty() ? vb(QStringLiteral("N")) : QStringLiteral("Null"),
                              letters.isEmpty() ? vb(QStringLiteral("S")) : vb(letters.left(1)));
        } else if (oneOf(kind, {"TELEFONE", "TELEFONEFIXO", "CPF", "CNPJ", "CEP"})) {
            // Masked kinds keep only digits, so punctuation typed in the form is never stored.
            lines << QStringLiteral("%1 = Digitos(%2)").arg(var, posted);
        } else if (oneOf(kind, {"LISTA", "SELECTPICKER", "LISTAPROC", "LISTAPROC2", "LISTAPAC", "RANGE",
                                "SEXO", "SEXO(M/F/A)"}) ||
                   (kind == QLatin1String("COMBO") && !required)) {
            // Selection kinds, and COMBO when not required, store Null for a blank choice,
            // otherwise the trimmed key.
            lines << QStringLiteral("If Vazio(%1) Then %2 = Null Else %2 = Trim(%1)").arg(postedCp, var);
        } else if (kind == QLatin1String("COMBO")) {
            // A required COMBO is concatenated with "", which turns an absent value (Null) into ""
            // so that the variable is never Null.
            lines << QStringLiteral("%1 = %2 & \"\"").arg(var, postedCp);
        } else if (kind == QLatin1String("TIMESTAMP")) {
            // "10/03/2025 10:15" as the form writes it (or 2025-03-10T10:15).
            lines << QStringLiteral("%1 = KitDataHoraPostada(%2)").arg(var, posted);
        } else if (kind == QLatin1String("DATA")) {
            // Parsing the posted date is left to KitDataPostada, whose result is stored as it is.
            lines << QStringLiteral("%1 = KitDataPostada(%2)").arg(var, posted);
        } else if (kind == QLatin1String("NUMERO")) {
            // "1.234,56" as the form writes it.
            lines << QStringLiteral("%1 = KitNumeroPostado(%2)").arg(var, posted)
                  << QStringLiteral("If Not IsNull(%1) And %1 & \"\" = \"\" Then %1 = \"0\"").arg(var);
        } else if (kind == QLatin1String("DINHEIRO")) {
            // NUMERO (above) turns a non-Null empty result into "0". DINHEIRO instead turns blank
            // into Null when optional, or Null into "" when required.
            lines << QStringLiteral("%1 = KitNumeroPostado(%2)").arg(var, posted)
                  << (required ? QStringLiteral("%1 = %1 & \"\"").arg(var)
                               : QStringLiteral("If Vazio(%1) Then %1 = Null").arg(var));
        } else if (required) {
            // For the remaining kinds a required field keeps the raw posted text, with Null turned
            // into "".
            lines << QStringLiteral("%1 = %2 & \"\"").arg(var, posted);
        } else {
            // An optional field becomes Null when blank; otherwise it keeps the posted text
            // untrimmed.
            lines << QStringLiteral("If Vazio(%1) Then %2 = Null Else %2 = %1").arg(posted, var);
        }
    }
    return lines;
}

QStringList SaveEndpointASP::camposLines() const
{
    QStringList names;
    QStringList values;
    QStringList kinds;
    QStringList onInsert;
    QStringList present;
    // The four arrays get one entry per call, so index i refers to the same field in each. present
    // stores upper-cased names for the duplicate test.
    auto add = [&](const QString &name, const QString &value, const QString &kind, bool insert) {
        names << vb(name);
        values << value;
        kinds << vb(kind);
        onInsert << (insert ? QStringLiteral("True") : QStringLiteral("False"));
        present << name.toUpper();
    };
    // Added before the repository fields, so a field of the same name is skipped. The "0" & prefix
    // makes an empty session value give 0 ("" becomes "0"), and "15" becomes "015", which is 15.
    if (m_options.attendance)
        add(QStringLiteral("ATENDIMENTO"), QStringLiteral("CLng(\"0\" & Session(\"CLPPACIENTE\"))"),
            QStringLiteral("SELECTPICKER"), true);
    // EMPRESACNPJ comes from the session, not the form, so a posted company cannot replace it.
    if (m_options.multiCompany)
        add(QStringLiteral("EMPRESACNPJ"), QStringLiteral("Session(\"CNPJ\") & \"\""),
            QStringLiteral("TEXTO"), true);
    for (const RepositoryRow &field : m_fields) {
        const QString name = fieldName(field);
        // Duplicate names are matched without regard to case, and the first one wins.
        if (present.contains(name.toUpper()))
            continue;
        QString kind = ListingColumns::kind(field);
        // With a suffix, DATA_INTERACAO is compared as TIMESTAMP by Diferente, whatever kind the
        // repository gives it.
        if (!m_options.suffix.isEmpty() && name.toUpper() == QLatin1String("DATA_INTERACAO"))
            kind = QStringLiteral("TIMESTAMP");
        // Only INCLUIR "N" keeps a field out of the insert. A blank or any other value includes
        // it; updates use every field either way.
        add(name, variable(field), kind, !field.is(QStringLiteral("INCLUIR"), QStringLiteral("N")));
    }
    // datauser is DataISO of today followed by the zero-padded time, so 9:05:07 becomes
    // "09:05:07". versao and ip are cut to 20 and 45 characters.
    return {
        QStringLiteral(
            "Dim camposNome, camposValor, camposTipo, camposIncluir, usuario, datauser, versao, ip"),
        QStringLiteral("camposNome = Array(%1)").arg(names.join(QStringLiteral(", "))),
        QStringLiteral("camposValor = Array(%1)").arg(values.join(QStringLiteral(", "))),
        QStringLiteral("camposTipo = Array(%1)").arg(kinds.join(QStringLiteral(", "))),
        QStringLiteral("camposIncluir = Array(%1)").arg(onInsert.join(QStringLiteral(", "))),
        QStringLiteral("usuario = Session(\"USUARIO\")"),
        QStringLiteral(
            "datauser = DataISO(Now()) & \" \" & Right(\"0\" & Hour(Now()), 2) & \":\" & Right(\"0\" & "
            "Minute(Now()), 2) & \":\" & Right(\"0\" & Second(Now()), 2)"),
        QStringLiteral("versao = Left(Session(\"VERSAO\") & \"\", 20)"),
        QStringLiteral("ip = Left(Session(\"IP\") & \"\", 45)"),
    };
}

QString SaveEndpointASP::run(const QString &indent, const QString &valuesExpression) const
{
    // In debug mode the SQL is printed, HTML-encoded, and nothing runs, so rs is never set.
    if (m_options.debug)
        return indent + QStringLiteral("Response.Write Server.HTMLEncode(sql) & \"<br>\"");
    // This returns two lines joined by "\n", and the callers split them. Parameters are bound from
    // valuesExpression, in the order of the "?" marks.
    return indent + QStringLiteral("Set rs = Comando(sql, %1).Execute\n").arg(valuesExpression) + indent +
           QStringLiteral("If Err.Number <> 0 Then Falhou");
}

// insertLines and updateLines assign these names without their own Dim, so this line must be
// emitted once, before either of them.
QString SaveEndpointASP::declarations()
{
    // Declared once: VBScript refuses a second Dim of a name in the same scope.
    return QStringLiteral("Dim nomes, valores, marcas, atual, alterado, atribuicoes, chaves, condicao, i");
}

QStringList SaveEndpointASP::insertLines() const
{
    QStringList lines{QStringLiteral("    nomes = Array()"), QStringLiteral("    valores = Array()"),
                      QStringLiteral("    marcas = Array()")};
    // When set, the link column is the first name, bound to MASTER, so a new child row always
    // belongs to the current master.
    if (!m_options.linkColumn.isEmpty())
        lines << QStringLiteral("    Acrescenta nomes, %1").arg(vb(m_options.linkColumn))
              << QStringLiteral("    Acrescenta valores, MASTER");
    // Order of columns: link, then fields flagged for insert, then the four creation stamps; one
    // "?" is added per name. For example, a link plus three fields gives 8 names and 8 marks.
    lines << QStringLiteral("    For i = 0 To UBound(camposNome)")
          << QStringLiteral("        If camposIncluir(i) Then")
          << QStringLiteral("            Acrescenta nomes, camposNome(i)")
          << QStringLiteral("            Acrescenta valores, camposValor(i)")
          << QStringLiteral("        End If") << QStringLiteral("    Next")
          << QStringLiteral("    Acrescenta nomes, \"USER1\" : Acrescenta valores, usuario")
          << QStringLiteral("    Acrescenta nomes, \"DATAUSER1\" : Acrescenta valores, datauser")
          << QStringLiteral("    Acrescenta nomes, \"VERSAO1\" : Acrescenta valores, versao")
          << QStringLiteral("    Acrescenta nomes, \"IP1\" : Acrescenta valores, ip")
          << QStringLiteral("    For i = 0 To UBound(nomes) : Acrescenta marcas, \"?\" : Next")
          << QStringLiteral("    sql = %1 & Join(nomes, \", \") & \") VALUES (\" & Join(marcas, \", \") & %2")
                 .arg(vb(QStringLiteral("INSERT INTO ") + m_options.table + QStringLiteral(" (")),
                      vb(QStringLiteral(") RETURNING ") + m_options.key));
    lines << run(QStringLiteral("    "), QStringLiteral("valores")).split(u'\n');
    // In debug no statement ran and rs has no row, so novaChave is left blank.
    lines << (m_options.debug ? QStringLiteral("    novaChave = \"\"")
                              : QStringLiteral("    novaChave = rs(0)"));
    return lines;
}

QStringList SaveEndpointASP::updateLines(const QString &keyExpression) const
{
    // The key values are added to keys in the same order as their "?" in where. The update binds
    // them after the SET values, so this order must be kept.
    QString where = QStringLiteral(" WHERE ") + m_options.key + QStringLiteral(" = ?");
    QStringList keys{keyExpression};
    if (!m_options.linkColumn.isEmpty()) {
        // A child is changed only through its own master.
        where += QStringLiteral(" AND ") + m_options.linkColumn + QStringLiteral(" = ?");
        keys << QStringLiteral("MASTER");
    }
    if (m_options.multiCompany) {
        // A record of another company is neither read nor changed.
        where += QStringLiteral(" AND EMPRESACNPJ = ?");
        keys << QStringLiteral("Session(\"CNPJ\") & \"\"");
    }
    QStringList stamps{QStringLiteral("USER2"), QStringLiteral("DATAUSER2"), QStringLiteral("VERSAO2"),
                       QStringLiteral("IP2")};
    // With viewStamp there are 8 stamp columns. i % 4 reuses usuario, datauser, versao and ip for
    // the second set; for example i = 5 (DATAVISUALIZADOR) gives 1, which is datauser.
    if (m_options.viewStamp)
        stamps << QStringLiteral("USERVISUALIZADOR") << QStringLiteral("DATAVISUALIZADOR")
               << QStringLiteral("VERSAO3") << QStringLiteral("IP3");
    const QStringList stampValues{QStringLiteral("usuario"), QStringLiteral("datauser"),
                                  QStringLiteral("versao"), QStringLiteral("ip")};
    // With multiCompany, EMPRESACNPJ is neither compared nor assigned, so an update cannot move a
    // record to another company.
    const QString skipCompany =
        m_options.multiCompany ? QStringLiteral("camposNome(i) <> \"EMPRESACNPJ\"") : QStringLiteral("True");
    // The stored row is read with the same condition and keys as the update, so a row outside the
    // master or company reads as not found (404). Only fields are compared, not stamps, so a save
    // with no change writes nothing, not even the stamps.
    QStringList lines{
        QStringLiteral("    condicao = %1").arg(vb(where)),
        QStringLiteral("    chaves = Array(%1)").arg(keys.join(QStringLiteral(", "))),
        QStringLiteral("    Set atual = Comando(%1 & condicao, chaves).Execute")
            .arg(vb(QStringLiteral("SELECT * FROM ") + m_options.table)),
        QStringLiteral("    If Err.Number <> 0 Then Falhou"),
        QStringLiteral("    If atual.EOF Then Avisar \"Registro não encontrado.\", \"404 Not Found\""),
        QStringLiteral("    alterado = False"),
        QStringLiteral("    For i = 0 To UBound(camposNome)"),
        QStringLiteral("        If %1 Then").arg(skipCompany),
        QStringLiteral("            If Diferente(camposTipo(i), atual(camposNome(i)).Value, camposValor(i)) "
                       "Then alterado = True"),
        QStringLiteral("        End If"),
        QStringLiteral("    Next"),
        QStringLiteral("    atual.Close"),
        QStringLiteral("    If alterado Then"),
        QStringLiteral("        atribuicoes = Array()"),
        QStringLiteral("        valores = Array()"),
        QStringLiteral("        For i = 0 To UBound(camposNome)"),
        QStringLiteral("            If %1 Then").arg(skipCompany),
        QStringLiteral("                Acrescenta atribuicoes, camposNome(i) & \" = ?\""),
        QStringLiteral("                Acrescenta valores, camposValor(i)"),
        QStringLiteral("            End If"),
        QStringLiteral("        Next"),
    };
    // Stamp assignments follow the field assignments, before the WHERE keys are appended to
    // valores.
    for (int i = 0; i < stamps.size(); ++i)
        lines << QStringLiteral("        Acrescenta atribuicoes, \"%1 = ?\" : Acrescenta valores, %2")
                     .arg(stamps.at(i), stampValues.at(i % 4));
    // The keys go last in valores because condicao follows the SET list in sql.
    lines << QStringLiteral("        For i = 0 To UBound(chaves) : Acrescenta valores, chaves(i) : Next")
          << QStringLiteral("        sql = %1 & Join(atribuicoes, \", \") & condicao")
                 .arg(vb(QStringLiteral("UPDATE ") + m_options.table + QStringLiteral(" set ")));
    // Both the statement and its error check run only inside If alterado.
    lines << run(QStringLiteral("        "), QStringLiteral("valores")).split(u'\n')
          << QStringLiteral("    End If");
    return lines;
}

QStringList SaveEndpointASP::failureSub(const QList<TriggerExceptions::Exception> &exceptions,
                                        const QList<SaveErrorFields::Rule> &errorFields,
                                        const QString &fallback) const
{
    // Err.Description is copied before Err.Clear, because the clear would lose it. By default the
    // message is the fallback followed by the raw error.
    QStringList lines{QStringLiteral("Sub Falhou()"),
                      QStringLiteral("    Dim erro, busca, mensagemErro, campoErro, achouCampo"),
                      QStringLiteral("    erro = Err.Description"), QStringLiteral("    Err.Clear"),
                      QStringLiteral("    Set busca = New RegExp"),
                      QStringLiteral("    mensagemErro = %1 & erro").arg(vb(fallback))};
    // The first exception named wins.
    for (auto it = exceptions.crbegin(); it != exceptions.crend(); ++it)
        lines << QStringLiteral("    busca.Pattern = %1")
                     .arg(vb(QStringLiteral("\\b") + it->name + QStringLiteral("\\b")))
              << QStringLiteral("    If busca.Test(erro) Then mensagemErro = %1").arg(vb(it->message + u' '));
    // An empty status leaves the response status unchanged; campoErro is passed on so a JSON form
    // can point at the field.
    lines << SaveErrorFields::aspLines(errorFields, m_options.suffix)
          << QStringLiteral("    AvisarNoCampo mensagemErro, \"\", campoErro") << QStringLiteral("End Sub");
    return lines;
}
