#pragma once

// A busca do catálogo como era antes do índice de palavras: varre a lista do tipo, mês e estado
// procurando cada palavra em cada descrição e ordena todos os achados a cada página. Fica só
// nos testes, como oráculo do índice: o que o serviço devolve tem de ser isto, item por item.

#include "catalogo.h"

#include <map>
#include <string>
#include <vector>

namespace velquin::referencia::teste {

class TVarreduraBusca {
public:
    // Lê os textos e os preços do banco do catálogo.
    explicit TVarreduraBusca(const std::string& banco);

    TPaginaBusca Buscar(const TFiltroBusca& filtro) const;
    // Chaves "tipo|mês|estado" com preços, para percorrer os contextos do banco.
    std::vector<std::string> Contextos() const;
    // As descrições normalizadas da lista de um contexto, em ordem de código.
    std::vector<std::string> Buscas(const std::string& contexto) const;

private:
    struct TTexto {
        std::string Descricao, Unidade, Classe, Tipo1, Busca;
        bool Desativado = false;
    };
    struct TEntrada {
        int Codigo = 0;
        int Texto = 0;
        std::optional<double> PrecoD, PrecoN;
        std::string OrigemD, OrigemN;
    };
    TOfertaLida Ler(const std::string& mes, const TEntrada& e) const;

    std::vector<TTexto> FTextos;
    std::map<std::string, std::vector<TEntrada>> FListas;
};

} // namespace velquin::referencia::teste
