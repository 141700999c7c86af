#pragma once

// Carga das tabelas SINAPI comprimidas no banco SQLite do catálogo.

#include <string>

namespace velquin::referencia {

// Versão do esquema do catálogo e do texto de busca guardado nele (NormalizarBusca); um banco
// de outra versão é importado de novo.
inline constexpr int VERSAO_CATALOGO = 4;

struct TResumoImportacao {
    int Itens = 0;
    int Ofertas = 0;
    int ItensEstrutura = 0;
    double Segundos = 0;
};

// true quando o banco existe e é da versão atual.
bool CatalogoAtual(const std::string& banco);
// Importa de `fonte` (textos.csv.gz, precos.csv.gz, composicao_itens.csv.gz) para `banco`,
// gravando num arquivo temporário e trocando no fim: uma falha nunca deixa meio catálogo.
TResumoImportacao ImportarCatalogo(const std::string& fonte, const std::string& banco);

} // namespace velquin::referencia
