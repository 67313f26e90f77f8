// Máscaras (m_...) e validações (v_...) dos campos das páginas clássicas.
function somenteDigitos(valor) { return String(valor).replace(/\D/g, ''); }

function m_cpf(campo) {
  var v = somenteDigitos(campo.value).substring(0, 11);
  v = v.replace(/(\d{3})(\d)/, '$1.$2').replace(/(\d{3})(\d)/, '$1.$2').replace(/(\d{3})(\d{1,2})$/, '$1-$2');
  campo.value = v;
}
function m_cnpj(campo) {
  var v = somenteDigitos(campo.value).substring(0, 14);
  v = v.replace(/^(\d{2})(\d)/, '$1.$2').replace(/^(\d{2})\.(\d{3})(\d)/, '$1.$2.$3')
       .replace(/\.(\d{3})(\d)/, '.$1/$2').replace(/(\d{4})(\d)/, '$1-$2');
  campo.value = v;
}
function m_cep(campo) {
  campo.value = somenteDigitos(campo.value).substring(0, 8).replace(/^(\d{5})(\d)/, '$1-$2');
}
function m_data(campo) {
  campo.value = somenteDigitos(campo.value).substring(0, 8).replace(/^(\d{2})(\d)/, '$1/$2').replace(/^(\d{2})\/(\d{2})(\d)/, '$1/$2/$3');
}
function m_hora(campo) {
  campo.value = somenteDigitos(campo.value).substring(0, 4).replace(/^(\d{2})(\d)/, '$1:$2');
}
function m_telefone(campo) {
  var v = somenteDigitos(campo.value).substring(0, 11);
  campo.value = v.length > 10 ? v.replace(/^(\d{2})(\d{5})(\d{0,4})/, '($1) $2-$3') : v.replace(/^(\d{2})(\d{4})(\d{0,4})/, '($1) $2-$3');
}

function v_cpf(valor) {
  var c = somenteDigitos(valor), soma, resto, i;
  if (c.length !== 11 || /^(\d)\1+$/.test(c)) return false;
  for (var d = 9; d < 11; d++) {
    soma = 0;
    for (i = 0; i < d; i++) soma += parseInt(c.charAt(i), 10) * (d + 1 - i);
    resto = (soma * 10) % 11 % 10;
    if (resto !== parseInt(c.charAt(d), 10)) return false;
  }
  return true;
}
function v_cnpj(valor) {
  var c = somenteDigitos(valor), pesos = [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
  if (c.length !== 14 || /^(\d)\1+$/.test(c)) return false;
  for (var d = 12; d < 14; d++) {
    var soma = 0;
    for (var i = 0; i < d; i++) soma += parseInt(c.charAt(i), 10) * pesos[i + 13 - d];
    var resto = soma % 11 < 2 ? 0 : 11 - soma % 11;
    if (resto !== parseInt(c.charAt(d), 10)) return false;
  }
  return true;
}
function v_email(valor) { return /^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(valor); }
function v_data(valor) {
  var p = /^(\d{2})\/(\d{2})\/(\d{4})$/.exec(valor);
  if (!p) return false;
  var d = new Date(p[3], p[2] - 1, p[1]);
  return d.getFullYear() == p[3] && d.getMonth() == p[2] - 1 && d.getDate() == p[1];
}
