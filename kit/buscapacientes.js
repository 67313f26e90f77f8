// Patient choice lists of the record forms: a select picker with a search box
// (typing part of a name narrows the list). A form without other pickers has
// not loaded the picker library: it is loaded here, from the site's copy, and
// it turns every ".selectpicker" of the page into a searchable list.
(function () {
  'use strict';
  var pasta = '/bootstrap-5.1.3-dist/bootstrapselect/';

  function carregar(arquivo, pronto) {
    var script = document.createElement('script');
    script.src = pasta + arquivo;
    script.onload = pronto;
    document.head.appendChild(script);
  }

  function iniciar() {
    if (!window.jQuery) return;
    var $ = window.jQuery;
    if ($.fn.selectpicker) {
      $('select.selectpicker').selectpicker();
      return;
    }
    if (!document.querySelector('link[href$="bootstrap-select.css"]')) {
      var estilo = document.createElement('link');
      estilo.rel = 'stylesheet';
      estilo.href = '/bootstrap-5.1.3-dist/css/bootstrap-select.css';
      document.head.appendChild(estilo);
    }
    carregar('bootstrap-select.min.js', function () {
      carregar('defaults-pt_BR.min.js', function () {
        $('select.selectpicker').selectpicker({ noneResultsText: 'Nenhum paciente encontrado com {0}' });
      });
    });
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', iniciar);
  else iniciar();
})();
