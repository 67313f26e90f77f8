// Record forms save without leaving the page when the database refuses the
// record: the save endpoints (PHP and ASP) answer JSON ({erro, campo}) to a
// request that asks for it, and the message goes under the field it concerns
// (marked invalid), or to the top of the form when no field is known. A saved
// record follows the endpoint's redirect as before.
(function () {
    'use strict';

    var SEM_CONEXAO = 'Sem comunicação com o servidor. Verifique a conexão e tente novamente.';

    function gravacao(form) {
        var destino = form.getAttribute('action') || '';
        return form.method.toLowerCase() === 'post' && /_dados\.(php|asp)(\?|$)/i.test(destino);
    }

    function limpar(form) {
        form.querySelectorAll('.kit-erro-servidor').forEach(function (aviso) {
            aviso.remove();
        });
        form.querySelectorAll('.kit-invalido-servidor').forEach(function (campo) {
            campo.classList.remove('is-invalid', 'kit-invalido-servidor');
            campo.removeAttribute('aria-invalid');
        });
    }

    // The control a field name stands for: the name itself, or "cp" + name
    // for the lists; a detail's sub-form suffixes its names with its number.
    function controle(form, campo) {
        var nomes = [campo, 'cp' + campo];
        for (var i = 0; i < nomes.length; i++) {
            var achado = form.elements.namedItem(nomes[i]);
            if (achado && achado.length !== undefined && !achado.tagName) {
                achado = achado[0];
            }
            if (achado && achado.type !== 'hidden') {
                return achado;
            }
        }
        return null;
    }

    function visivel(elemento) {
        return !!(elemento.offsetWidth || elemento.offsetHeight || elemento.getClientRects().length);
    }

    function avisoNoTopo(form, mensagem) {
        var aviso = document.createElement('div');
        aviso.className = 'alert alert-danger kit-erro-servidor';
        aviso.setAttribute('role', 'alert');
        aviso.textContent = mensagem;
        form.insertBefore(aviso, form.firstChild);
        aviso.scrollIntoView({block: 'center'});
        return aviso;
    }

    function mostrarErro(form, mensagem, campo) {
        limpar(form);
        var alvo = campo ? controle(form, campo) : null;
        if (!alvo) {
            avisoNoTopo(form, mensagem);
            return;
        }
        alvo.classList.add('is-invalid', 'kit-invalido-servidor');
        alvo.setAttribute('aria-invalid', 'true');
        var aviso = document.createElement('div');
        aviso.className = 'invalid-feedback d-block kit-erro-servidor';
        aviso.id = 'erro_' + alvo.id;
        aviso.textContent = mensagem;
        // After the whole control: an input group or a styled picker wraps it.
        var depois = alvo.closest('.input-group, .bootstrap-select') || alvo;
        depois.parentNode.insertBefore(aviso, depois.nextSibling);
        alvo.setAttribute('aria-describedby', aviso.id);
        if (visivel(alvo)) {
            alvo.focus({preventScroll: true});
            alvo.scrollIntoView({block: 'center'});
        } else {
            // A field in a closed panel: the message is also told at the top.
            avisoNoTopo(form, mensagem);
        }
        alvo.addEventListener('input', function desmarcar() {
            alvo.classList.remove('is-invalid', 'kit-invalido-servidor');
            alvo.removeAttribute('aria-invalid');
            alvo.removeEventListener('input', desmarcar);
        });
    }

    function enviar(form, submissor) {
        if (window.tinymce && typeof window.tinymce.triggerSave === 'function') {
            window.tinymce.triggerSave();
        }
        var dados = submissor ? new FormData(form, submissor) : new FormData(form);
        var botoes = form.querySelectorAll('button[type=submit], input[type=submit]');
        botoes.forEach(function (botao) {
            botao.disabled = true;
        });
        var liberar = function () {
            botoes.forEach(function (botao) {
                botao.disabled = false;
            });
        };
        fetch(form.action, {
            method: 'POST',
            body: dados,
            credentials: 'same-origin',
            headers: {'Accept': 'application/json'}
        }).then(function (resposta) {
            var tipo = resposta.headers.get('Content-Type') || '';
            if (tipo.indexOf('application/json') !== -1) {
                return resposta.json().then(function (corpo) {
                    liberar();
                    mostrarErro(form, (corpo && corpo.erro) || ('Não foi possível gravar (erro ' + resposta.status + ').'),
                        corpo && corpo.campo);
                });
            }
            if (resposta.ok && resposta.redirected) {
                window.location.href = resposta.url;
                return null;
            }
            return resposta.text().then(function (texto) {
                liberar();
                if (resposta.ok) {
                    // An endpoint that printed its statements (debug) is shown as it answered.
                    document.open();
                    document.write(texto);
                    document.close();
                    return;
                }
                mostrarErro(form, 'Não foi possível gravar (erro ' + resposta.status + ').', null);
            });
        }).catch(function () {
            liberar();
            mostrarErro(form, SEM_CONEXAO, null);
        });
    }

    // Values as the form shows them: dd/mm/aaaa, hh:mm and 1.234,56, whatever
    // the browser's language.
    function doisDigitos(n) {
        return (n < 10 ? '0' : '') + n;
    }

    function numeroBr(numero, decimais) {
        var partes = (decimais === null ? String(numero) : numero.toFixed(decimais)).split('.');
        var inteiro = partes[0].replace(/\B(?=(\d{3})+(?!\d))/g, '.');
        return partes.length > 1 ? inteiro + ',' + partes[1] : inteiro;
    }

    // "1.234,56", "1234,56" and "1234.56" as a number; NaN otherwise.
    function lerNumero(texto) {
        var limpo = String(texto).replace(/R\$|\s/g, '');
        if (/^-?\d{1,3}(\.\d{3})+(,\d+)?$/.test(limpo) || /^-?\d+(,\d+)?$/.test(limpo)) {
            return parseFloat(limpo.replace(/\./g, '').replace(',', '.'));
        }
        return /^-?\d*\.?\d+$/.test(limpo) ? parseFloat(limpo) : NaN;
    }

    var formatos = {
        campo: function (valor, tipo) {
            var texto = (valor === null || valor === undefined) ? '' : String(valor).trim();
            var iso = texto.match(/^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2}))?/);
            if ((tipo === 'DATA' || tipo === 'CALENDARIO') && iso) {
                return iso[3] + '/' + iso[2] + '/' + iso[1];
            }
            if (tipo === 'TIMESTAMP' && iso) {
                return iso[3] + '/' + iso[2] + '/' + iso[1] + ' ' + (iso[4] ? iso[4] + ':' + iso[5] : '00:00');
            }
            if (tipo === 'HORA' || tipo === 'TIME') {
                return texto.substring(0, 5);
            }
            if ((tipo === 'DINHEIRO' || tipo === 'NUMERO') && texto !== '') {
                var numero = lerNumero(texto);
                return isNaN(numero) ? texto : numeroBr(numero, tipo === 'DINHEIRO' ? 2 : null);
            }
            return texto;
        },
        hoje: function () {
            var d = new Date();
            return doisDigitos(d.getDate()) + '/' + doisDigitos(d.getMonth() + 1) + '/' + d.getFullYear();
        },
        numero: lerNumero
    };
    window.kitFormatos = formatos;

    // A short notice in a given place: success goes away by itself, errors
    // stay until closed. The listings use it too.
    function aviso(lugar, mensagem, sucesso) {
        var caixa = document.createElement('div');
        caixa.className = 'alert alert-dismissible fade show ' + (sucesso ? 'alert-success' : 'alert-danger');
        caixa.setAttribute('role', sucesso ? 'status' : 'alert');
        caixa.textContent = mensagem;
        var fechar = document.createElement('button');
        fechar.type = 'button';
        fechar.className = 'btn-close';
        fechar.setAttribute('data-bs-dismiss', 'alert');
        fechar.setAttribute('aria-label', 'Fechar');
        caixa.appendChild(fechar);
        lugar.innerHTML = '';
        lugar.appendChild(caixa);
        if (sucesso) {
            setTimeout(function () {
                caixa.remove();
            }, 4000);
        }
        return caixa;
    }
    window.kitAviso = aviso;

    // The notices of a detail list, just above it.
    function avisosDaLista(botao) {
        var tabela = botao ? botao.closest('table') : null;
        var antes = tabela ? (tabela.closest('.table-responsive') || tabela) : null;
        if (!antes) {
            return null;
        }
        var lugar = antes.previousElementSibling;
        if (!lugar || !lugar.classList.contains('kit-avisos')) {
            lugar = document.createElement('div');
            lugar.className = 'kit-avisos';
            lugar.setAttribute('aria-live', 'polite');
            antes.parentNode.insertBefore(lugar, antes);
        }
        return lugar;
    }

    // A row of a detail list is deleted after one confirmation that names it
    // by its description; the form then opens again with a short notice, so
    // that the totals the database keeps on the record are read anew.
    function excluirDetalhe(endereco, id, tabela, botao) {
        var descricao = botao ? (botao.getAttribute('data-descricao') || '').trim() : '';
        if (!window.confirm('Tem certeza que deseja excluir o registro ' + (descricao ? id + ' - ' + descricao : id) + '?')) {
            return;
        }
        var falha = function (mensagem) {
            var lugar = avisosDaLista(botao);
            if (lugar) {
                aviso(lugar, mensagem, false).scrollIntoView({block: 'center'});
            } else {
                window.alert(mensagem);
            }
        };
        var token = document.querySelector('input[name="csrf"]');
        var dados = new FormData();
        dados.append('tabela', tabela);
        dados.append('id', String(id));
        dados.append('csrf', token ? token.value : '');
        fetch(endereco, {method: 'POST', body: dados, credentials: 'same-origin', headers: {'Accept': 'application/json'}})
            .then(function (resposta) {
                return resposta.json().catch(function () {
                    return {success: false, error: 'Não foi possível excluir o registro (erro ' + resposta.status + ').'};
                });
            })
            .then(function (corpo) {
                if (!corpo || !corpo.success) {
                    falha((corpo && corpo.error) || 'Não foi possível excluir o registro.');
                    return;
                }
                var volta = new URL(window.location.href);
                volta.searchParams.set('sucesso', 'E');
                window.location.replace(volta.href);
            })
            .catch(function () {
                falha(SEM_CONEXAO);
            });
    }
    window.kitExcluirDetalhe = excluirDetalhe;

    // The form opened again after a detail row was deleted.
    document.addEventListener('DOMContentLoaded', function () {
        var lugar = document.getElementById('msgSucesso');
        if (lugar && new URLSearchParams(window.location.search).get('sucesso') === 'E') {
            aviso(lugar, 'Registro excluído com sucesso.', true);
        }
    });

    // Separators typed for the person: 10032025 becomes 10/03/2025.
    var mascaras = {
        'kit-data': [[2, '/'], [4, '/']],
        'kit-hora': [[2, ':']],
        'kit-data-hora': [[2, '/'], [4, '/'], [8, ' '], [10, ':']]
    };

    function mascarar(campo, posicoes) {
        var digitos = campo.value.replace(/\D/g, '');
        var texto = '';
        var j = 0;
        for (var i = 0; i < digitos.length; i++) {
            if (j < posicoes.length && i === posicoes[j][0]) {
                texto += posicoes[j][1];
                j++;
            }
            texto += digitos[i];
        }
        campo.value = texto.substring(0, campo.maxLength > 0 ? campo.maxLength : texto.length);
    }

    document.addEventListener('input', function (evento) {
        var campo = evento.target;
        if (!(campo instanceof HTMLInputElement) || evento.inputType === 'deleteContentBackward') {
            return;
        }
        for (var classe in mascaras) {
            if (campo.classList.contains(classe)) {
                mascarar(campo, mascaras[classe]);
                return;
            }
        }
    });

    // A number is rewritten the Brazilian way when the person leaves it.
    document.addEventListener('change', function (evento) {
        var campo = evento.target;
        if (!(campo instanceof HTMLInputElement) || !campo.classList.contains('kit-numero') || campo.value.trim() === '') {
            return;
        }
        var numero = lerNumero(campo.value);
        if (!isNaN(numero)) {
            var decimais = campo.getAttribute('data-decimais');
            campo.value = numeroBr(numero, decimais === null ? null : parseInt(decimais, 10));
        }
    });

    document.addEventListener('submit', function (evento) {
        var form = evento.target;
        if (!(form instanceof HTMLFormElement) || !gravacao(form) || evento.defaultPrevented || !window.fetch) {
            return;
        }
        if (!form.checkValidity()) {
            // The browser's own check speaks first (the form's validation script marks it).
            return;
        }
        evento.preventDefault();
        enviar(form, evento.submitter || null);
    });
})();
