/*
 * Turns the current project, system and page rows into FTP settings and a publishing request, then
 * hands the planned files to FtpPublisher over a fresh FtpClient. Both commands first check for a
 * server, then build the request and let PublishPlanner choose the files. They finish in run(),
 * which shows at most one message, by priority: failure, then cancel, then an optional success
 * note.
 */
#include "publishing/FtpPublishing.h"

#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/UserInteraction.h"
#include "publishing/FtpClient.h"
#include "publishing/PublishPlanner.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"

namespace {

const QString kNoServer = QStringLiteral("Não existe servidor de ftp configurado no Projeto\r"
                                         "Favor configurar no projeto o site ftp destino");

// Returns an empty string when the row set is closed or has no current row, so every reader below
// treats a missing row like a blank column.
QString valueOf(RowSet &rows, const char *column)
{
    return rows.isOpen() && rows.currentRow() >= 0 ? rows.value(QString::fromLatin1(column)).toString() : QString();
}

} // namespace

bool FtpPublishing::hasServer() const
{
    // Blanks alone count as no server.
    return !valueOf(m_dados.Projeto(), "FTP").trimmed().isEmpty();
}

FtpSettings FtpPublishing::settings(const Workspace &workspace) const
{
    RowSet &projeto = m_dados.Projeto();
    FtpSettings settings;
    settings.host = valueOf(projeto, "FTP").trimmed();
    // toInt gives 0 for blank or non-numeric text, so zero, negatives and unreadable ports all
    // fall back to 21.
    const int port = valueOf(projeto, "PORTAFTP").toInt();
    settings.port = port > 0 ? port : 21;
    settings.user = valueOf(projeto, "USUARIOFTP").trimmed();
    // The password alone keeps its surrounding blanks, so it is passed exactly as stored.
    settings.password = valueOf(projeto, "SENHAFTP");
    settings.remoteBase = valueOf(projeto, "PASTADESTINO").trimmed();
    settings.security = workspace.security;
    settings.caFile = workspace.caFile;
    return settings;
}

PublishRequest FtpPublishing::request(const Workspace &workspace) const
{
    RowSet &projeto = m_dados.Projeto();
    RowSet &paginas = m_dados.Paginas();
    PublishRequest request;
    request.target = valueOf(projeto, "TIPO").trimmed();
    request.projectFolder = valueOf(projeto, "CAMINHO").trimmed();
    request.menuKind = valueOf(projeto, "TIPOMENU").trimmed();
    request.logo = valueOf(projeto, "IMAGEM").trimmed();
    request.projectBackground = valueOf(projeto, "PANODEFUNDO").trimmed();
    request.fileName = valueOf(paginas, "NOMEARQUIVO").trimmed();
    request.pageFolder = valueOf(paginas, "CAMINHO").trimmed();
    request.pageTable = valueOf(paginas, "TABELAPADRAO").trimmed();
    request.pageKind = valueOf(paginas, "TIPO").trimmed();
    request.pageBackground = valueOf(paginas, "PANODEFUNDO").trimmed();
    request.system = valueOf(m_dados.Sistema(), "INDICE").trimmed();
    request.shownTab = workspace.shownTab;
    request.sendEverything = workspace.sendEverything;
    request.installationFolder = workspace.installationFolder;
    // A closed page row set or no current row gives a null value, which skips the lookup-field
    // query below.
    const QVariant page = paginas.isOpen() && paginas.currentRow() >= 0 ? paginas.value(QStringLiteral("INDICE"))
                                                                        : QVariant();
    // Only classic targets need lookup fields; request.target was trimmed above, so " PHP " still
    // counts as PHP.
    if (!page.isNull() && request.target != QLatin1String("PHP") && request.target != QLatin1String("WAP")) {
        FirebirdTransaction transaction(m_dados.BancoProjeto());
        // Fields of this page with TIPOCAMPO 'V', ordered by table then index, become lookupFields
        // in that order; classic() plans one _Busca_ page per entry.
        FirebirdStatement fields(transaction, QStringLiteral("SELECT CAMPO FROM CAMPOS WHERE PAGINA = :PAGINA "
                                                             "AND TIPOCAMPO = 'V' ORDER BY TABELA, INDICE"));
        fields.setParameter(QStringLiteral("PAGINA"), page);
        fields.execute();
        while (fields.next())
            request.lookupFields << fields.value(0).toString().trimmed();
        transaction.commit();
    }
    return request;
}

std::optional<PublishSummary> FtpPublishing::run(const PublishPlan &plan, const Workspace &workspace,
                                                 bool announceSuccess, FtpPublisher::Observer *observer)
{
    UserInteraction &interaction = m_dados.interaction();
    FtpClient client(settings(workspace));
    // The client lives only for this call, and send() closes its connection before returning.
    const PublishSummary summary = FtpPublisher(client).send(plan, observer);
    // send() sets failed only for a non-cancelled error, so these branches never overlap; with
    // announceSuccess false, a clean run shows nothing.
    if (!summary.failed.isEmpty())
        interaction.showMessage(summary.error + QStringLiteral("\n\n") + summary.text(),
                                UserInteraction::MessageKind::Error);
    else if (summary.cancelled)
        interaction.showMessage(summary.text(), UserInteraction::MessageKind::Warning);
    else if (announceSuccess)
        interaction.showMessage(QStringLiteral("Arquivos enviados com sucesso!"));
    return summary;
}

std::optional<PublishSummary> FtpPublishing::BotaoFTPClick(const Workspace &workspace,
                                                           FtpPublisher::Observer *observer)
{
    // Without a server, nothing is planned or sent and the caller gets no summary.
    if (!hasServer()) {
        m_dados.interaction().showMessage(kNoServer);
        return std::nullopt;
    }
    const PublishRequest current = request(workspace);
    // A PHP page goes up without a word when all went well.
    return run(PublishPlanner::pagina(current), workspace, current.target != QLatin1String("PHP"), observer);
}

std::optional<PublishSummary> FtpPublishing::BitBtnFTPMenuClick(const Workspace &workspace,
                                                                FtpPublisher::Observer *observer)
{
    if (!hasServer()) {
        m_dados.interaction().showMessage(kNoServer);
        return std::nullopt;
    }
    return run(PublishPlanner::menu(request(workspace)), workspace, true, observer);
}
