// Date intervals of the filter pages: the final date may not come before the initial one.
document.addEventListener('change', function (evento) {
    var inicial = document.getElementById('DATA1');
    var final = document.getElementById('DATA2');
    if (!inicial || !final || (evento.target !== inicial && evento.target !== final)) {
        return;
    }
    final.min = inicial.value;
    final.setCustomValidity(inicial.value && final.value && final.value < inicial.value
        ? 'A data final deve ser igual ou posterior à data inicial.' : '');
});
