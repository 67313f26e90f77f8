/*
 * Builds the demo project's catalogue as plain values, with no database access and no shared
 * state, so each call returns a fresh copy. Small helpers turn a field name and a few column
 * settings into DemoFieldShape entries. page() packs a table's name, file, title, menu place,
 * icon, layout and shapes into a DemoPage, and pages() lists every page in the order of its
 * returned list. Pages that need more than one call (tabs, groups, a detail block, the on-line
 * flag) have their own builders. The other functions return fixed names and the single CEP
 * JavaScript function.
 */
#include "shell/cli/DemoCatalogue.h"

namespace DemoCatalogue {

namespace {

using Values = QList<QPair<QString, QVariant>>;

// Every other helper goes through here. campo is converted with fromLatin1, which suits the
// upper-case ASCII column names passed in. The values are moved into the shape, so a shape carries
// only the columns listed in that call.
DemoFieldShape set(const char *campo, Values values)
{
    return {QString::fromLatin1(campo), std::move(values)};
}

// A column of the listing.
DemoFieldShape listed(const char *campo)
{
    // Only MARCADO is set, so the same field can also take a lookup, group or tab shape without
    // either overwriting the other's columns.
    return set(campo, {{QStringLiteral("MARCADO"), QStringLiteral("S")}});
}

// A choice among the rows of another table, by ID showing NOME (or shown).
DemoFieldShape lookup(const char *campo, const char *table, const char *shown = "NOME")
{
    // TIPO must stay the first pair, because searchableLookup rewrites values.first() to change
    // the kind. The key column is always ID; only the shown column varies, as with UFCR, which
    // shows SIGLA.
    return set(campo, {{QStringLiteral("TIPO"), QStringLiteral("LISTA")},
                       {QStringLiteral("TABELAORIGEM"), QString::fromLatin1(table)},
                       {QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID")},
                       {QStringLiteral("MOSTRARCAMPO"), QString::fromLatin1(shown)},
                       {QStringLiteral("MARCADO"), QStringLiteral("S")}});
}

// The same with a search box: the patient list has thousands of rows.
DemoFieldShape searchableLookup(const char *campo, const char *table)
{
    DemoFieldShape shape = lookup(campo, table);
    // The first pair is TIPO, so this swaps LISTA for SELECTPICKER and keeps the plain lookup's
    // source table, key, shown column and MARCADO.
    shape.values.first().second = QStringLiteral("SELECTPICKER");
    return shape;
}

// A listed date column with a date-range filter above the listing.
DemoFieldShape dateFilter(const char *campo)
{
    return set(campo, {{QStringLiteral("MARCADO"), QStringLiteral("S")},
                       {QStringLiteral("PESQUISA"), QStringLiteral("D")}});
}

// choices is stored as one VALORPOPUP string, and the pages here write it one choice per line.
// Unlike lookup, combo leaves MARCADO alone, which is why SITUACAO and PARENTESCO also get a
// separate listed shape.
DemoFieldShape combo(const char *campo, const QString &choices)
{
    return set(campo,
               {{QStringLiteral("TIPO"), QStringLiteral("COMBO")}, {QStringLiteral("VALORPOPUP"), choices}});
}

// Computed by the database: shown, never typed.
DemoFieldShape readOnly(const char *campo)
{
    // Pages that want the computed value in the listing add listed() after this, as TOTAL and
    // VALORTOTAL do, since this shape sets no MARCADO.
    return set(campo, {{QStringLiteral("LEITURASOMENTE"), QStringLiteral("S")},
                       {QStringLiteral("INCLUIR"), QStringLiteral("N")}});
}

// Kept off the forms and the listing (passwords, raw documents).
DemoFieldShape offForms(const char *campo)
{
    // OBRIGATORIO N goes with the three hiding columns, since a field kept off every form cannot
    // be filled in there.
    return set(campo, {{QStringLiteral("MARCADO"), QStringLiteral("N")},
                       {QStringLiteral("MARCADO1"), QStringLiteral("N")},
                       {QStringLiteral("INCLUIR"), QStringLiteral("N")},
                       {QStringLiteral("OBRIGATORIO"), QStringLiteral("N")}});
}

// Every field of the list into one group (GRUPO) or onto one tab (TABULACAO).
QList<DemoFieldShape> placed(const char *column, const QString &place,
                             std::initializer_list<const char *> campos)
{
    // Makes one shape per field, each carrying only the placement column, in the list's order. For
    // example, onTab("2-Contato", {EMAIL, TELEFONE, CELULAR}) yields three shapes whose TABULACAO
    // is "2-Contato".
    QList<DemoFieldShape> shapes;
    for (const char *campo : campos)
        shapes << set(campo, {{QString::fromLatin1(column), place}});
    return shapes;
}

// Group captions here are spelt with blanks around the dash ("1 - Dados Gerais"), while tab names
// in paciente have none.
QList<DemoFieldShape> grouped(const QString &group, std::initializer_list<const char *> campos)
{
    return placed("GRUPO", group, campos);
}

// Tab names may not hold blanks outside form-sheet pages; the number keeps
// the tabs in order, since the form lists them in the field list's order.
QList<DemoFieldShape> onTab(const QString &tab, std::initializer_list<const char *> campos)
{
    return placed("TABULACAO", tab, campos);
}

DemoPage page(const char *table, const char *file, const QString &title, DemoMenuPlace menu, const char *icon,
              DemoLayout layout, QList<DemoFieldShape> fields)
{
    // kind, pageValues, blockValues, addedFields, online and detail keep their defaults here.
    // Callers that need a detail block or the on-line flag set it on the returned value.
    DemoPage p;
    p.table = QString::fromLatin1(table);
    p.file = QString::fromLatin1(file);
    p.title = title;
    p.menu = menu;
    p.icon = QString::fromLatin1(icon);
    p.layout = layout;
    p.fields = std::move(fields);
    return p;
}

// SITUACAO and TOTAL each take two shapes, because combo and readOnly do not list the column
// themselves.
DemoPage atendimentos()
{
    DemoPage p = page("ATENDIMENTOS", "atendimentos", QStringLiteral("Atendimentos"), DemoMenuPlace::Cadastro,
                      "bi-clipboard2-pulse", DemoLayout::AsBuilt,
                      {searchableLookup("PACIENTE", "PACIENTE"), lookup("PROFISSIONAL", "PROFISSIONAL"),
                       lookup("CONVENIO", "CONVENIOS"), dateFilter("DATA"), listed("HORA"),
                       combo("SITUACAO", QStringLiteral("ABERTO\nFINALIZADO\nCANCELADO")), listed("SITUACAO"),
                       readOnly("TOTAL"), listed("TOTAL")});
    // The items block: linkKey ID names the master's key column, and the ATENDIMENTO field's
    // LIGACAO points at the same column.
    DemoBlock items;
    items.table = QStringLiteral("ATENDIMENTO_ITENS");
    items.description = QStringLiteral("Procedimentos do Atendimento");
    items.query = QStringLiteral("SELECT * FROM ATENDIMENTO_ITENS A ORDER BY A.SEQUENCIA");
    items.linkKey = QStringLiteral("ID");
    // The link to the attendance is filled by the form, never typed.
    items.fields = {set("ATENDIMENTO", {{QStringLiteral("LIGACAO"), QStringLiteral("ID")},
                                        {QStringLiteral("MARCADO"), QStringLiteral("N")},
                                        {QStringLiteral("MARCADO1"), QStringLiteral("N")},
                                        {QStringLiteral("INCLUIR"), QStringLiteral("N")}}),
                    listed("SEQUENCIA"),
                    lookup("PROCEDIMENTO", "PROCEDIMENTOS"),
                    listed("QUANTIDADE"),
                    listed("VALORUNITARIO"),
                    readOnly("VALORTOTAL"),
                    listed("VALORTOTAL")};
    // Assigning fills the optional, which makes this the only page in pages() with a detail block.
    p.detail = items;
    return p;
}

DemoPage agendamentos()
{
    // Start and end share one listing column (the same group code).
    const QString hours = QStringLiteral("H");
    DemoPage p = page("AGENDAMENTOS", "agendamentos", QStringLiteral("Agendamentos"), DemoMenuPlace::Cadastro,
                      "bi-calendar-week", DemoLayout::AsBuilt,
                      {searchableLookup("PACIENTE", "PACIENTE"), lookup("PROFISSIONAL", "PROFISSIONAL"),
                       lookup("CONVENIO", "CONVENIOS"), dateFilter("DATA"),
                       set("HORAINICIO", {{QStringLiteral("MARCADO"), hours}}),
                       set("HORAFIM", {{QStringLiteral("MARCADO"), hours}}), listed("CONFIRMADO")});
    // This is the only page in pages() with the on-line flag set.
    p.online = true;
    return p;
}

DemoPage paciente()
{
    // The first four shapes set the listing and the CONVENIO lookup; the tab shapes then place the
    // form fields. So CPF, DATANASCIMENTO, CELULAR and CONVENIO each get two shapes, applied in
    // order.
    QList<DemoFieldShape> fields{lookup("CONVENIO", "CONVENIOS"), listed("CPF"), listed("DATANASCIMENTO"),
                                 listed("CELULAR")};
    fields << onTab(QStringLiteral("1-Pessoais"),
                    {"ID", "NOME", "CPF", "SEXO", "DATANASCIMENTO", "NOME_MAE", "ATIVO"})
           << onTab(QStringLiteral("2-Contato"), {"EMAIL", "TELEFONE", "CELULAR"})
           << onTab(QStringLiteral("3-Endereço"),
                    {"CEP", "ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "CIDADE", "UF"})
           << onTab(QStringLiteral("4-Convênio"), {"CONVENIO", "NUMEROCARTEIRINHA"})
           << onTab(QStringLiteral("5-Observações"), {"FOTO", "OBSERVACAO"});
    // DemoLayout::Tabs expects every form field on a tab, and the five onTab lists above are what
    // supply TABULACAO.
    return page("PACIENTE", "paciente", QStringLiteral("Cadastro de Pacientes"), DemoMenuPlace::Cadastro,
                "bi-person-vcard", DemoLayout::Tabs, fields);
}

DemoPage profissional()
{
    // ESPECIALIDADE, OCUPACAO, CELULAR and ATIVO reappear in the groups below; their shapes are
    // applied in order after these.
    QList<DemoFieldShape> fields{lookup("ESPECIALIDADE", "ESPECIALIDADES"), lookup("OCUPACAO", "OCUPACOES"),
                                 lookup("UFCR", "UNIDADEFEDERACAO", "SIGLA"), listed("CELULAR"),
                                 listed("ATIVO")};
    fields << grouped(QStringLiteral("1 - Dados Gerais"), {"ID", "NOME", "CPF", "SEXO", "ATIVO"})
           << grouped(QStringLiteral("2 - Registro Profissional"),
                      {"ESPECIALIDADE", "OCUPACAO", "CONSELHO", "NUMEROCONSELHO", "UFCR"})
           << grouped(QStringLiteral("3 - Contato"), {"EMAIL", "CELULAR"})
           << grouped(QStringLiteral("4 - Agenda"),
                      {"DATAADMISSAO", "HORAINICIO", "HORAFIM", "VALORCONSULTA"})
           << grouped(QStringLiteral("5 - Imagens"), {"FOTO", "FIGURAASSINATURA"});
    return page("PROFISSIONAL", "profissional", QStringLiteral("Cadastro de Profissionais"),
                DemoMenuPlace::Cadastro, "bi-person-badge", DemoLayout::Groups, fields);
}

} // namespace

QString projectName()
{
    return QStringLiteral("Clínica Vida Plena");
}

// Returns the same text as projectName.
QString systemName()
{
    return QStringLiteral("Clínica Vida Plena");
}

QString auxiliaryMenuName()
{
    return QStringLiteral("Tabelas Auxiliares");
}

QString pageFolder()
{
    return QStringLiteral("cadastros");
}

// Each call rebuilds the whole list. Every table named by a lookup here (USUARIOS, EMPRESAS,
// CONVENIOS, PACIENTE, and so on) is also a page of this list. Pages placed at DemoMenuPlace::None
// get no menu item of their own.
QList<DemoPage> pages()
{
    const DemoLayout asBuilt = DemoLayout::AsBuilt;
    const DemoLayout lines = DemoLayout::Lines;
    // OCUPACOES gets no shapes, so its fields stay as the builder made them. USUARIOS hides SENHA
    // and ANEXOS hides DOCUMENTO through offForms. UNIDADEFEDERACAO gives ONBLUR a null QVariant
    // on both CEP range columns, which keeps getCEP off them.
    return {
        page("EMPRESAS", "empresas", QStringLiteral("Cadastro da Empresa"), DemoMenuPlace::None,
             "bi-building", asBuilt, {listed("CNPJ"), listed("CIDADE"), listed("UF")}),
        page("ACESSOS", "acessos", QStringLiteral("Controle de Acesso"), DemoMenuPlace::None,
             "bi-shield-lock", lines,
             {lookup("USUARIO", "USUARIOS"), lookup("ROTINAS", "ROTINAS"), listed("INCLUIR"),
              listed("ALTERAR"), listed("EXCLUIR"), listed("IMPRIMIR"), listed("VER")}),
        page("USUARIOS", "usuarios", QStringLiteral("Cadastro de Usuários"), DemoMenuPlace::Utilitarios,
             "bi-people", lines,
             {offForms("SENHA"), lookup("IDEMPRESA", "EMPRESAS"), listed("EMAIL"), listed("ATIVO")}),
        page("ROTINAS", "rotinas", QStringLiteral("Cadastro de Rotinas"), DemoMenuPlace::Utilitarios,
             "bi-list-check", lines, {listed("DESCRICAO")}),
        page("MENU", "menu", QStringLiteral("Menu de Acesso"), DemoMenuPlace::Utilitarios,
             "bi-menu-button-wide", lines, {listed("ITEM"), listed("HTTP"), listed("ATIVO")}),
        // A state's postal-code range is not an address to look up.
        page("UNIDADEFEDERACAO", "unidadefederacao", QStringLiteral("Unidades da Federação"),
             DemoMenuPlace::Auxiliares, "bi-map", lines,
             {listed("SIGLA"), listed("REGIAO"), set("CEPINICIAL", {{QStringLiteral("ONBLUR"), QVariant()}}),
              set("CEPFINAL", {{QStringLiteral("ONBLUR"), QVariant()}})}),
        page("CIDADES", "cidades", QStringLiteral("Cadastro de Cidades"), DemoMenuPlace::Auxiliares,
             "bi-geo-alt", lines, {listed("UF"), listed("DDD"), listed("CAPITAL")}),
        page("OCUPACOES", "ocupacoes", QStringLiteral("Cadastro de Ocupações"), DemoMenuPlace::Auxiliares,
             "bi-briefcase", lines, {}),
        page("ESPECIALIDADES", "especialidades", QStringLiteral("Cadastro de Especialidades"),
             DemoMenuPlace::Auxiliares, "bi-heart-pulse", lines, {listed("ATIVO")}),
        page("CONVENIOS", "convenios", QStringLiteral("Cadastro de Convênios"), DemoMenuPlace::Cadastro,
             "bi-bank", asBuilt, {listed("CNPJ"), listed("TELEFONE"), listed("ATIVO")}),
        profissional(),
        page("PROFISSIONAL_CONVENIO", "profissional_convenio", QStringLiteral("Convênios por Profissional"),
             DemoMenuPlace::Cadastro, "bi-diagram-3", lines,
             {lookup("PROFISSIONAL", "PROFISSIONAL"), lookup("CONVENIO", "CONVENIOS"),
              listed("VALORCONSULTA"), listed("DATAINICIO")}),
        page("PROCEDIMENTOS", "procedimentos", QStringLiteral("Cadastro de Procedimentos"),
             DemoMenuPlace::Cadastro, "bi-clipboard2-check", asBuilt,
             {lookup("ESPECIALIDADE", "ESPECIALIDADES"), listed("CODIGO"), listed("VALOR"), listed("ATIVO")}),
        page("PRODUTOS", "produtos", QStringLiteral("Cadastro de Produtos"), DemoMenuPlace::Cadastro,
             "bi-capsule", asBuilt,
             {listed("CODIGOBARRAS"), listed("ESTOQUEATUAL"), listed("VALORVENDA"), listed("VALIDADE")}),
        paciente(),
        page("DEPENDENTES", "dependentes", QStringLiteral("Cadastro de Dependentes"), DemoMenuPlace::Cadastro,
             "bi-people-fill", asBuilt,
             {searchableLookup("PACIENTE", "PACIENTE"),
              combo("PARENTESCO", QStringLiteral("Filho(a)\nCônjuge\nPai/Mãe\nEnteado(a)\nNeto(a)")),
              listed("PARENTESCO"), listed("DATANASC")}),
        page("LEITOS", "leitos", QStringLiteral("Cadastro de Leitos"), DemoMenuPlace::Cadastro, "bi-hospital",
             lines, {searchableLookup("PACIENTE", "PACIENTE"), listed("SETOR"), listed("LEITODISPONIVEL")}),
        agendamentos(),
        atendimentos(),
        page("EVOLUCAO", "evolucao", QStringLiteral("Evolução Clínica"), DemoMenuPlace::Cadastro,
             "bi-journal-medical", asBuilt,
             {listed("ATENDIMENTO"), lookup("PROFISSIONAL", "PROFISSIONAL"), dateFilter("DATA"),
              listed("HORA")}),
        page("ANEXOS", "anexos", QStringLiteral("Anexos de Atendimento"), DemoMenuPlace::Cadastro,
             "bi-paperclip", asBuilt,
             {listed("ATENDIMENTO"), listed("DESCRICAO"), listed("DATAENVIO"), offForms("DOCUMENTO")}),
        page("CONTAS_RECEBER", "contas_receber", QStringLiteral("Contas a Receber"), DemoMenuPlace::Cadastro,
             "bi-cash-coin", asBuilt,
             {searchableLookup("PACIENTE", "PACIENTE"), lookup("CONVENIO", "CONVENIOS"),
              dateFilter("VENCIMENTO"), listed("VALOR"), listed("PAGO"),
              combo("FORMAPAGAMENTO",
                    QStringLiteral(
                        "Dinheiro\nPix\nCartão de crédito\nCartão de débito\nFaturamento de convênio"))}),
    };
}

// The script does nothing unless the box holds exactly eight digits once every non-digit is
// stripped; for example, "12345-678" becomes "12345678". A response that is not ok, an erro flag
// or a network error ends it quietly through the null check or the empty catch. The UF element
// cpUF gets the first two characters of dados.ibge, so 1234567 gives "12".
QList<DemoFunction> functions()
{
    // Fills the address of the form from the postal code through the public
    // ViaCEP service: only boxes still empty, and the state list by the
    // first two digits of the city's IBGE code (UNIDADEFEDERACAO's key).
    const QString getCep =
        QStringLiteral("function getCEP(campo) {\n"
                       "    var cep = (campo.value || '').replace(/\\D/g, '');\n"
                       "    if (cep.length !== 8) {\n"
                       "        return;\n"
                       "    }\n"
                       "    fetch('https://viacep.com.br/ws/' + cep + '/json/')\n"
                       "        .then(function (resposta) { return resposta.ok ? resposta.json() : null; })\n"
                       "        .then(function (dados) {\n"
                       "            if (!dados || dados.erro) {\n"
                       "                return;\n"
                       "            }\n"
                       "            var preencher = function (id, valor) {\n"
                       "                var elemento = document.getElementById(id);\n"
                       "                if (elemento && !elemento.value) {\n"
                       "                    elemento.value = valor || '';\n"
                       "                }\n"
                       "            };\n"
                       "            preencher('ENDERECO', dados.logradouro);\n"
                       "            preencher('COMPLEMENTO', dados.complemento);\n"
                       "            preencher('BAIRRO', dados.bairro);\n"
                       "            preencher('CIDADE', dados.localidade);\n"
                       "            var uf = document.getElementById('cpUF');\n"
                       "            if (uf && dados.ibge) {\n"
                       "                uf.value = String(dados.ibge).substring(0, 2);\n"
                       "            }\n"
                       "        })\n"
                       "        .catch(function () { });\n"
                       "}\n");
    // A single entry, in DemoFunction's field order: name, file cep.js, the call text
    // getCEP(this), the code, and the description.
    return {{QStringLiteral("Busca de CEP"), QStringLiteral("cep.js"), QStringLiteral("getCEP(this)"), getCep,
             QStringLiteral("Preenche endereço, bairro, cidade e UF a partir do CEP digitado.")}};
}

} // namespace DemoCatalogue
