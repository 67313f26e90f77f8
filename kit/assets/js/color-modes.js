// Light, dark or automatic colour mode of the sign-in page, remembered in the browser.
(function () {
    'use strict';
    var guardado = function () { return localStorage.getItem('theme'); };
    var preferido = function () {
        var tema = guardado();
        if (tema) {
            return tema;
        }
        return window.matchMedia('(prefers-color-scheme: dark)').matches ? 'dark' : 'light';
    };
    var aplicar = function (tema) {
        var escuro = tema === 'dark' || (tema === 'auto' && window.matchMedia('(prefers-color-scheme: dark)').matches);
        document.documentElement.setAttribute('data-bs-theme', escuro ? 'dark' : 'light');
    };
    aplicar(preferido());
    var marcar = function (tema) {
        document.querySelectorAll('[data-bs-theme-value]').forEach(function (botao) {
            var ativo = botao.getAttribute('data-bs-theme-value') === tema;
            botao.classList.toggle('active', ativo);
            botao.setAttribute('aria-pressed', ativo ? 'true' : 'false');
        });
    };
    window.matchMedia('(prefers-color-scheme: dark)').addEventListener('change', function () {
        var tema = guardado();
        if (tema !== 'light' && tema !== 'dark') {
            aplicar(preferido());
        }
    });
    window.addEventListener('DOMContentLoaded', function () {
        marcar(guardado() || 'auto');
        document.querySelectorAll('[data-bs-theme-value]').forEach(function (botao) {
            botao.addEventListener('click', function () {
                var tema = botao.getAttribute('data-bs-theme-value');
                localStorage.setItem('theme', tema);
                aplicar(tema);
                marcar(tema);
            });
        });
    });
})();
