// Group panels of the record forms open and close when their header is clicked.
document.addEventListener('click', function (evento) {
    var cabecalho = evento.target.closest('.kit-grupo');
    if (!cabecalho) {
        return;
    }
    var proximo = cabecalho.nextElementSibling;
    while (proximo && !proximo.classList.contains('kit-grupo')) {
        proximo.classList.toggle('d-none');
        proximo = proximo.nextElementSibling;
    }
});
