// Listing pages: deletion after one confirmation that names the record by its
// description, short notices above the grid instead of alert boxes, and the
// export of the listing with its current search and filters (CSV streamed by
// the page's _exportar endpoint; Excel and PDF made in the browser from it).
(function (window, document) {
    'use strict';

    var config = {tabela: null, chave: 1, descricao: null, exportar: null, titulo: '', semQuebra: [], excluir: '/deletar.php'};

    function texto(html) {
        var caixa = document.createElement('div');
        caixa.innerHTML = html === null || html === undefined ? '' : String(html);
        return (caixa.textContent || '').replace(/\s+/g, ' ').trim();
    }

    function grade() {
        return window.jQuery ? window.jQuery('#tablemodel').DataTable() : null;
    }

    // A notice above the grid (formulario.js draws it).
    function aviso(mensagem, sucesso) {
        var lugar = document.getElementById('kitAvisos');
        if (!lugar) {
            lugar = document.createElement('div');
            lugar.id = 'kitAvisos';
            lugar.setAttribute('aria-live', 'polite');
            var tabela = document.getElementById('tablemodel');
            var antes = tabela ? (tabela.closest('.table-responsive') || tabela) : document.body.firstChild;
            antes.parentNode.insertBefore(lugar, antes);
        }
        window.kitAviso(lugar, mensagem, sucesso);
    }

    // "12 - Maria da Silva" for the row with that key, or the key alone.
    function nomeDoRegistro(id) {
        var tabela = grade();
        if (!tabela || config.descricao === null) {
            return String(id);
        }
        var nome = '';
        tabela.rows().every(function () {
            var linha = this.data();
            if (!nome && texto(linha[config.chave]) === String(id)) {
                nome = texto(linha[config.descricao]);
            }
        });
        return nome ? id + ' - ' + nome : String(id);
    }

    function token() {
        var meta = document.querySelector('meta[name="csrf-token"]');
        return meta ? meta.getAttribute('content') : '';
    }

    function excluir(id) {
        if (!window.confirm('Tem certeza que deseja excluir o registro ' + nomeDoRegistro(id) + '?')) {
            return;
        }
        var dados = new FormData();
        dados.append('tabela', config.tabela);
        dados.append('id', String(id));
        dados.append('csrf', token());
        fetch(config.excluir, {method: 'POST', body: dados, credentials: 'same-origin', headers: {'Accept': 'application/json'}})
            .then(function (resposta) {
                return resposta.json().catch(function () {
                    return {success: false, error: 'Não foi possível excluir o registro (erro ' + resposta.status + ').'};
                });
            })
            .then(function (corpo) {
                if (corpo && corpo.success) {
                    aviso('Registro excluído com sucesso.', true);
                    var tabela = grade();
                    if (tabela) {
                        tabela.ajax.reload(null, false);
                    }
                } else {
                    aviso((corpo && corpo.error) || 'Não foi possível excluir o registro.', false);
                }
            })
            .catch(function () {
                aviso('Sem comunicação com o servidor. Verifique a conexão e tente novamente.', false);
            });
    }

    // The export address with the grid's last request: search, column
    // searches, order and the page's date filters.
    function enderecoExportacao() {
        var tabela = grade();
        var parametros = tabela ? tabela.ajax.params() : {};
        var copia = window.jQuery.extend(true, {}, parametros);
        delete copia.start;
        delete copia.length;
        delete copia.draw;
        return config.exportar + '?' + window.jQuery.param(copia);
    }

    // Semicolon-separated values with quotes, as the export endpoint writes them.
    function lerCsv(conteudo) {
        var linhas = [];
        var linha = [];
        var campo = '';
        var aspas = false;
        conteudo = conteudo.replace(/^\uFEFF/, '');
        for (var i = 0; i < conteudo.length; i++) {
            var c = conteudo[i];
            if (aspas) {
                if (c === '"' && conteudo[i + 1] === '"') {
                    campo += '"';
                    i++;
                } else if (c === '"') {
                    aspas = false;
                } else {
                    campo += c;
                }
            } else if (c === '"') {
                aspas = true;
            } else if (c === ';') {
                linha.push(campo);
                campo = '';
            } else if (c === '\n' || c === '\r') {
                if (c === '\r' && conteudo[i + 1] === '\n') {
                    i++;
                }
                linha.push(campo);
                linhas.push(linha);
                linha = [];
                campo = '';
            } else {
                campo += c;
            }
        }
        if (campo !== '' || linha.length) {
            linha.push(campo);
            linhas.push(linha);
        }
        return linhas;
    }

    // Excel and PDF hold every row of the search, read from the export endpoint.
    function exportarNoNavegador(tipo) {
        return function (evento, dt, botao, configuracao, pronto) {
            var esse = this;
            botao.addClass && botao.addClass('processing');
            fetch(enderecoExportacao(), {credentials: 'same-origin'})
                .then(function (resposta) {
                    if (!resposta.ok) {
                        throw new Error('erro ' + resposta.status);
                    }
                    return resposta.text();
                })
                .then(function (conteudo) {
                    var linhas = lerCsv(conteudo);
                    var cabecalho = linhas.shift() || [];
                    var opcoes = window.jQuery.extend({}, configuracao.exportOptions, {
                        customizeData: function (dados) {
                            dados.header = cabecalho;
                            dados.headerStructure = [cabecalho.map(function (titulo) {
                                return {title: titulo, colspan: 1, rowspan: 1};
                            })];
                            dados.footer = null;
                            dados.footerStructure = [];
                            dados.body = linhas;
                        }
                    });
                    var copia = window.jQuery.extend({}, configuracao, {exportOptions: opcoes, footer: false});
                    // The export ends by calling back the button (it then leaves its busy state).
                    window.jQuery.fn.dataTable.ext.buttons[tipo].action.call(esse, evento, dt, botao, copia,
                        typeof pronto === 'function' ? pronto : function () {});
                })
                .catch(function () {
                    aviso('Não foi possível exportar a listagem.', false);
                })
                .finally(function () {
                    botao.removeClass && botao.removeClass('processing');
                });
        };
    }

    function botoesExportacao() {
        var nome = (config.titulo || 'listagem').replace(/[\\/:*?"<>|]+/g, ' ').trim();
        return [
            {text: 'CSV', className: 'kit-exportar-csv', attr: {title: 'Exportar em CSV'}, action: function () {
                window.location.href = enderecoExportacao();
            }},
            {extend: 'excelHtml5', text: 'Excel', title: config.titulo, filename: nome, attr: {title: 'Exportar em Excel'},
                action: exportarNoNavegador('excelHtml5')},
            {extend: 'pdfHtml5', text: 'PDF', title: config.titulo, filename: nome, orientation: 'landscape',
                attr: {title: 'Exportar em PDF'}, action: exportarNoNavegador('pdfHtml5')}
        ];
    }

    // The notice a page was opened with (after a save elsewhere, say).
    function avisoDaPagina() {
        var sucesso = new URLSearchParams(window.location.search).get('sucesso');
        if (sucesso === 'E') {
            aviso('Registro excluído com sucesso.', true);
        }
    }

    window.kitListagem = {
        // tabela: the table name; chave and descricao: DataTables columns of
        // the key and of the description (null: none); exportar: the export
        // endpoint; titulo: the page's title; semQuebra: the columns whose
        // values never break across lines; excluir: the deletion endpoint
        // (JSON answer; /deletar.php unless the page says otherwise).
        configurar: function (opcoes) {
            for (var nome in opcoes) {
                if (Object.prototype.hasOwnProperty.call(opcoes, nome)) {
                    config[nome] = opcoes[nome];
                }
            }
        },
        botoesExportacao: botoesExportacao,
        excluir: excluir,
        aviso: aviso,
        lerCsv: lerCsv
    };

    document.addEventListener('DOMContentLoaded', avisoDaPagina);

    // A phone folds columns into the row's details: documents, telephones,
    // dates and money keep their one line there too.
    if (window.jQuery) {
        window.jQuery(document).on('responsive-display.dt', function (evento, dt, linha) {
            var detalhes = linha.child && linha.child();
            if (!detalhes) {
                return;
            }
            config.semQuebra.forEach(function (coluna) {
                window.jQuery(detalhes).find('li[data-dt-column="' + coluna + '"] .dtr-data').addClass('text-nowrap');
            });
        });
    }
})(window, document);
