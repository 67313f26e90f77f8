/*
 * Produces a JSON endpoint that reports a page table's row count together with a fingerprint of
 * its contents. A script can poll it to notice changes in the table. GeraCheckASP passes this text
 * and the shared failure message to writeCheckEndpoint with the "asp" extension. ScriptSinoASP
 * builds the client-side bell script from the endpoint's file name.
 */
#include "generation/CheckASP.h"

#include "generation/AspPageText.h"
#include "generation/CheckPHP.h"
#include "generation/ListingPageText.h"
#include "generation/PageSnapshot.h"
#include "generation/TextLines.h"

// The ASP endpoint reuses the PHP endpoint's failure message, so both families report a failed
// write with the same words.
const QString CheckASP::failureMessage = CheckPHP::failureMessage;

QString CheckASP::text(const PageSnapshot &page)
{
    // The table name is inserted into the query as it stands. The query also expects ID, DATAUSER1
    // and DATAUSER2 columns in that table. Without a signed-in USUARIO, the endpoint answers 401
    // before the connection include is reached. A database error is answered with a 500 status and
    // a JSON error object.
    const QString table = page.page.trimmed(QStringLiteral("TABELAPADRAO"));
    TextLines lines;
    // The hash is the metrics text written as four hex digits per character. For total 3, "3-"
    // becomes "0033002D", so any change in the count, the largest or summed ID, or either latest
    // date changes the hash.
    lines
        << QStringLiteral("<%") << QStringLiteral("Response.ContentType = \"application/json\"")
        << QStringLiteral("If IsEmpty(Session(\"USUARIO\")) Or Trim(Session(\"USUARIO\") & \"\") = \"\" Then")
        << QStringLiteral("    Response.Status = \"401 Unauthorized\"") << QStringLiteral("    Response.End")
        << QStringLiteral("End If") << QStringLiteral("%>")
        << AspPageText::include(QStringLiteral("/conexao.asp")) << QStringLiteral("<%")
        << AspPageText::helperFunctions()
        << QStringLiteral("Dim rs, total, maxId, somaIds, maxData1, maxData2, metricas, hash, i")
        << QStringLiteral("On Error Resume Next")
        << QStringLiteral("Set rs = strConexao.Execute(\"SELECT COUNT(*) AS TOTAL, MAX(ID) AS MAX_ID, "
                          "SUM(ID) AS SOMA_IDS, "
                          "MAX(DATAUSER1) AS MAX_DATA1, MAX(DATAUSER2) AS MAX_DATA2 FROM %1\")")
               .arg(table)
        << QStringLiteral("If Err.Number <> 0 Then")
        << QStringLiteral("    Response.Status = \"500 Internal Server Error\"")
        << QStringLiteral("    Response.Write \"{\"\"error\"\":\" & JsonTexto(\"Erro no banco de dados: \" & "
                          "Err.Description) & \"}\"")
        << QStringLiteral("    Response.End") << QStringLiteral("End If") << QStringLiteral("On Error GoTo 0")
        << QStringLiteral("total = rs(\"TOTAL\") : If IsNull(total) Then total = 0")
        << QStringLiteral("maxId = rs(\"MAX_ID\") : If IsNull(maxId) Then maxId = 0")
        << QStringLiteral("somaIds = rs(\"SOMA_IDS\") : If IsNull(somaIds) Then somaIds = 0")
        << QStringLiteral("maxData1 = rs(\"MAX_DATA1\") : If IsNull(maxData1) Then maxData1 = \"\"")
        << QStringLiteral("maxData2 = rs(\"MAX_DATA2\") : If IsNull(maxData2) Then maxData2 = \"\"")
        << QStringLiteral("rs.Close")
        << QStringLiteral("' O próprio texto das métricas, em hexadecimal: muda sempre que uma delas muda.")
        << QStringLiteral(
               "metricas = total & \"-\" & maxId & \"-\" & somaIds & \"-\" & maxData1 & \"-\" & maxData2")
        << QStringLiteral("hash = \"\"") << QStringLiteral("For i = 1 To Len(metricas)")
        << QStringLiteral("    hash = hash & Right(\"000\" & Hex(AscW(Mid(metricas, i, 1))), 4)")
        << QStringLiteral("Next")
        << QStringLiteral("Response.Write \"{\"\"total\"\":\" & CLng(total) & \",\"\"hash\"\":\" & "
                          "JsonTexto(hash) & \"}\"")
        << QStringLiteral("%>");
    return lines.text();
}

void GeraCheckASP(GenerationContext &context, const PageSnapshot &page)
{
    writeCheckEndpoint(context, page, QStringLiteral("asp"), CheckASP::text, CheckASP::failureMessage);
}

// The file name is lowercased before the suffix is added, so "Clientes" gives
// "clientes_check.asp".
QString ScriptSinoASP(const QString &nomeArquivo)
{
    return ListingPageText::bellScript(nomeArquivo.toLower() + QStringLiteral("_check.asp"));
}
