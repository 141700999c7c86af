#pragma once

// Consultas ao catálogo SINAPI importado (só leitura; uma conexão por requisição em curso).

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace velquin::referencia {

using Json = nlohmann::ordered_json;

// Um código num mês e estado: o texto da variante publicada e os preços dos dois regimes.
struct TOfertaLida {
    int Codigo = 0;
    std::string Mes;
    std::string Descricao, Unidade, Classe, Tipo1;
    std::optional<double> PrecoD, PrecoN;
    std::string OrigemD, OrigemN;
};

// Texto mais recente de um código, para itens sem preço no contexto.
struct TTextoItem {
    std::string Descricao, Unidade, Classe, Tipo1;
};

struct TItemEstrutura {
    std::string Tipo; // "I" ou "C"
    int Codigo = 0;
    double Coeficiente = 0;
};

struct TFiltroBusca {
    std::string Tipo;                  // "I" ou "C"
    std::string Mes;                   // "2024-10"
    std::string Uf;                    // "PE", "BR"
    std::optional<int> Codigo;         // busca exata por código
    std::vector<std::string> Palavras; // normalizadas; todas precisam casar
    std::string Regime;                // "D", "N", "S" (nenhum item) ou "" (todos)
    int Pagina = 1;
    int Limite = 20;
};

struct TPaginaBusca {
    int Pagina = 1;
    int TotalPaginas = 0;
    int TotalResultados = 0;
    std::vector<TOfertaLida> Itens;
};

// Os textos de um item já como literais JSON (entre aspas e escapados), preparados uma vez na
// carga do índice: a página da busca os copia sem escapar nada. "Tipo1" vazio é null.
struct TTextoJson {
    std::string Descricao, Unidade, Tipo1;
};

// Um item da página como o índice o guarda, sem cópia de texto (os ponteiros valem enquanto o
// catálogo viver).
struct TItemPagina {
    int Codigo = 0;
    const TTextoJson* Texto = nullptr;
    std::optional<double> PrecoD, PrecoN;
    const std::string* OrigemD = nullptr; // "" sem origem
    const std::string* OrigemN = nullptr;
};

struct TPaginaIndice {
    int Pagina = 1;
    int TotalPaginas = 0;
    int TotalResultados = 0;
    std::vector<TItemPagina> Itens;
};

template <class TChave, class TValor> class TCacheLru;
class TIndicePalavras;

class TCatalogo {
public:
    explicit TCatalogo(std::string banco);
    ~TCatalogo();
    TCatalogo(const TCatalogo&) = delete;
    TCatalogo& operator=(const TCatalogo&) = delete;

    // Meses com dados, do mais novo ao mais antigo ("2024-10").
    const std::vector<std::string>& Meses() const { return FMeses; }
    bool MesExiste(const std::string& mes) const;

    // Busca no índice em memória (carregado do banco na partida). A lista ordenada dos achados
    // de cada filtro fica num cache pequeno: as páginas seguintes são só um recorte dela.
    TPaginaBusca Buscar(const TFiltroBusca& filtro) const;
    // A mesma página, sem copiar textos: o que a resposta da busca escreve.
    TPaginaIndice BuscarNoIndice(const TFiltroBusca& filtro) const;
    std::optional<TOfertaLida> Oferta(const std::string& tipo, const std::string& mes,
                                      const std::string& uf, int codigo) const;
    // Em memória: a lista de favoritos pede o texto de cada favorito sem preço no contexto.
    std::optional<TTextoItem> TextoItem(const std::string& tipo, int codigo) const;
    // O código existe em algum mês ou na estrutura analítica.
    bool ItemExiste(const std::string& tipo, int codigo) const;
    std::vector<TItemEstrutura> Estrutura(int composicao) const;
    // Todos os meses do código no estado, do mais antigo ao mais novo.
    std::vector<TOfertaLida> Historico(const std::string& tipo, int codigo,
                                       const std::string& uf) const;

private:
    struct TEmprestimo;
    struct TTextoIndice {
        std::string Descricao, Unidade, Classe, Tipo1;
    };
    // 32 bytes por preço de um código num mês e estado (640 mil no catálogo inteiro): preço
    // ausente é NaN e a origem ("C", "CR", "AS") é a posição dela em FOrigens.
    struct TEntradaIndice {
        int32_t Codigo = 0;
        uint32_t Texto = 0; // posição em FTextos e no índice de palavras
        double PrecoD = 0, PrecoN = 0;
        uint8_t OrigemD = 0, OrigemN = 0;
    };
    using TLista = std::vector<TEntradaIndice>; // de um tipo, mês e estado, em ordem de código
    // O texto de cada código que TextoItem devolve, em ordem de tipo e código.
    struct TTextoDoCodigo {
        char Tipo = 0; // 'I' ou 'C'
        int32_t Codigo = 0;
        uint32_t Texto = 0;
    };
    using TAchados = std::shared_ptr<const std::vector<uint32_t>>; // posições na lista

    void CarregarIndice();
    struct TVariante;
    void EscolherTextosDosCodigos(const std::vector<TVariante>& variantes);
    uint8_t PosicaoOrigem(const std::string& origem);
    const TLista* Lista(const std::string& tipo, const std::string& mes,
                        const std::string& uf) const;
    // A página pedida: a lista do contexto (nula sem ela), os achados e o recorte deles.
    struct TRecorte {
        const TLista* Lista = nullptr;
        TAchados Achados;
        int Pagina = 1, TotalPaginas = 0, TotalResultados = 0;
        size_t Inicio = 0, Fim = 0;
    };
    TRecorte Recortar(const TFiltroBusca& filtro) const;
    TAchados AchadosGuardados(const TLista& lista, const TFiltroBusca& filtro) const;
    std::vector<uint32_t> Achados(const TLista& lista, const TFiltroBusca& filtro) const;
    void OrdenarPorRelevancia(const TLista& lista, const std::vector<std::string>& palavras,
                              std::vector<uint32_t>& achados) const;
    TOfertaLida Ler(const std::string& mes, const TEntradaIndice& e) const;

    std::unique_ptr<SQLite::Database> Pegar() const;
    void Devolver(std::unique_ptr<SQLite::Database> db) const;

    std::string FBanco;
    std::vector<std::string> FMeses;
    mutable std::mutex FTrava;
    mutable std::vector<std::unique_ptr<SQLite::Database>> FLivres;
    std::vector<TTextoIndice> FTextos;
    std::vector<TTextoJson> FTextosJson; // os mesmos, em JSON, na mesma posição
    std::vector<uint32_t> FTamanhos;     // o tamanho de cada descrição, para a ordenação
    std::unique_ptr<TIndicePalavras> FPalavras;
    std::vector<std::string> FOrigens; // a posição 0 é "sem origem"
    // "tipo|mês|estado" → entradas em ordem de código.
    std::map<std::string, TLista> FIndice;
    std::vector<TTextoDoCodigo> FTextosDosCodigos;
    std::unique_ptr<TCacheLru<std::string, TAchados>> FAchados;
};

} // namespace velquin::referencia
