// Date intervals of the filter pages: the final date may not come before the
// initial one. The dates are written dd/mm/aaaa (older pages: aaaa-mm-dd).
(function () {
    'use strict';

    // "31/01/2024" or "2024-01-31" as "2024-01-31"; '' when incomplete.
    function iso(texto) {
        var br = /^(\d{2})\/(\d{2})\/(\d{4})$/.exec(texto);
        if (br) {
            return br[3] + '-' + br[2] + '-' + br[1];
        }
        return /^\d{4}-\d{2}-\d{2}$/.test(texto) ? texto : '';
    }

    function conferir(evento) {
        var inicial = document.getElementById('DATA1');
        var final = document.getElementById('DATA2');
        if (!inicial || !final || (evento.target !== inicial && evento.target !== final)) {
            return;
        }
        var de = iso(inicial.value);
        var ate = iso(final.value);
        final.setCustomValidity(de && ate && ate < de ? 'A data final deve ser igual ou posterior à data inicial.' : '');
    }

    document.addEventListener('change', conferir);
    document.addEventListener('input', conferir);
})();
