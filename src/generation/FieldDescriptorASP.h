#pragma once

#include <QStringList>

class RepositoryRow;
struct PageBlock;

// The field descriptors of the ASP record form (FieldDescriptor): one
// "Scripting.Dictionary" per field with the keys TAB, GRUPO, LINHA, COLUNA,
// CAMPO, TIPO, CAPTION, TAMANHO, OBRIGATORIO, TABELAORIGEM, CHAVE, LISTAR,
// PROPRIEDADE, LEITURA, PESQUISA, EVENTO, VALORPADRAO, SEXO, added in field
// order to the dictionary "campos".
class FieldDescriptorASP
{
  public:
    // VBScript statements; throws FormRefusal as FieldDescriptor does.
    static QStringList form(const PageBlock &block, const RepositoryRow &campo);
};
