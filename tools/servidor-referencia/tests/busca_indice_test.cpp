// A busca do catálogo devolve o que a varredura de antes devolvia (apoio_varredura.h): cada
// item, na mesma ordem, com os mesmos contadores, em várias páginas, por estado, mês e regime,
// com palavras inteiras, começos e pedaços, acentos e maiúsculas, e por código. E o texto
// decomposto (NFD) acha o mesmo que o composto, nas descrições e nas pesquisas.

#include "apoio_servidor.h"
#include "apoio_varredura.h"
#include "texto.h"

#include <QString>
#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <sstream>

using namespace velquin::referencia;
using namespace velquin::referencia::teste;

namespace {

struct TContexto {
    const char* Tipo;
    const char* Mes;
    const char* Uf;
};

// Insumos e composições, meses e estados de cada fonte, a média "BR" e dois que não existem.
const std::vector<TContexto> CONTEXTOS = {
    {"I", "2024-10", "PE"}, {"C", "2024-10", "PE"}, {"I", "2021-12", "SP"}, {"I", "2021-12", "BR"},
    {"C", "2021-12", "MG"}, {"I", "2022-06", "AC"}, {"C", "2022-06", "AL"}, {"C", "2024-02", "SC"},
    {"I", "2024-10", "SP"}, {"C", "2024-10", "BR"}};

const std::vector<std::string> REGIMES = {"", "D", "N", "S"};

// O que um orçamentista digita, como digita.
const std::vector<std::string> PESQUISAS = {
    "cimento",
    "Cimento Portland",
    "CIMENTO  portland",
    "portland cimento",
    "água",
    "ÁGUA fria",
    "agua",
    "tubo pvc",
    "tubo, pvc",
    "pvc soldável 25",
    "concreto fck",
    "concreto usinado bombeavel fck 25",
    "argamassa",
    "arg",
    "amassa",
    "mento",
    "dn 50",
    "mm",
    "m",
    "a",
    "x",
    "de",
    "-",
    "cp-ii",
    "!em processo",
    "desativação",
    "ÇÃ",
    "ç",
    "luva",
    "registro gaveta",
    "1/2\"",
    "tijolo cerâmico",
    "areia média",
    "pedreiro",
    "servente com encargos",
    "escavação manual",
    "eletroduto",
    "fio cobre",
    "porta madeira",
    "janela alumínio",
    "telha fibrocimento",
    "tinta látex",
    "impermeabilização",
    "caminhão",
    "chp",
    "hora",
    "xyzzy inexistente",
    "",
    "   ",
    "de de",
    "a b c d e f g h i j k l",
};

// Letra e acento à parte (NFD), como um texto colado de alguns sistemas; a decomposição é a do
// Qt, não a da busca.
std::string Decompor(const std::string& texto) {
    return QString::fromStdString(texto).normalized(QString::NormalizationForm_D).toStdString();
}

// Acentuadas do jeito que o orçamentista digita, e maiúsculas como nas descrições.
const std::vector<std::string> PESQUISAS_ACENTUADAS = {
    "água",      "tubulação",   "ÁGUA fria", "cerâmica",
    "aço ca-50", "elétrico",    "pressão",   "registro de pressão",
    "Ç",         "desativação", "pé",        "hidráulico",
    "fundação",  "ÔNIBUS",      "média",
};

std::string Descrever(const TFiltroBusca& f) {
    std::ostringstream s;
    s << f.Tipo << "|" << f.Mes << "|" << f.Uf << " regime '" << f.Regime << "' pagina " << f.Pagina
      << " limite " << f.Limite;
    if (f.Codigo)
        s << " codigo " << *f.Codigo;
    s << " palavras";
    for (const auto& p : f.Palavras)
        s << " [" << p << "]";
    return s.str();
}

::testing::AssertionResult Iguais(const TOfertaLida& a, const TOfertaLida& b) {
    if (a.Codigo == b.Codigo && a.Mes == b.Mes && a.Descricao == b.Descricao &&
        a.Unidade == b.Unidade && a.Classe == b.Classe && a.Tipo1 == b.Tipo1 &&
        a.PrecoD == b.PrecoD && a.PrecoN == b.PrecoN && a.OrigemD == b.OrigemD &&
        a.OrigemN == b.OrigemN)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "código " << a.Codigo << " \"" << a.Descricao << "\" contra código " << b.Codigo
           << " \"" << b.Descricao << "\"";
}

class BuscaIndice : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Catalogo = std::make_unique<TCatalogo>(CatalogoDeTestes());
        Varredura = std::make_unique<TVarreduraBusca>(CatalogoDeTestes());
    }
    static void TearDownTestSuite() {
        Catalogo.reset();
        Varredura.reset();
    }

    static TFiltroBusca Filtro(const TContexto& c, const std::string& regime,
                               std::vector<std::string> palavras) {
        TFiltroBusca f;
        f.Tipo = c.Tipo;
        f.Mes = c.Mes;
        f.Uf = c.Uf;
        f.Regime = regime;
        f.Palavras = std::move(palavras);
        return f;
    }

    // Uma página dos dois lados, comparada inteira; devolve o total para escolher as páginas.
    static int ConferirPagina(TFiltroBusca f, int pagina, int limite) {
        f.Pagina = pagina;
        f.Limite = limite;
        SCOPED_TRACE(Descrever(f));
        const TPaginaBusca esperada = Varredura->Buscar(f);
        const TPaginaBusca obtida = Catalogo->Buscar(f);
        EXPECT_EQ(obtida.Pagina, esperada.Pagina);
        EXPECT_EQ(obtida.TotalPaginas, esperada.TotalPaginas);
        EXPECT_EQ(obtida.TotalResultados, esperada.TotalResultados);
        EXPECT_EQ(obtida.Itens.size(), esperada.Itens.size());
        for (size_t i = 0; i < std::min(obtida.Itens.size(), esperada.Itens.size()); ++i) {
            const auto iguais = Iguais(obtida.Itens[i], esperada.Itens[i]);
            if (!iguais) {
                ADD_FAILURE() << "posição " << i << ": " << iguais.message();
                break;
            }
        }
        return esperada.TotalResultados;
    }

    // Todos os resultados de uma vez e as páginas que o cliente pede: a primeira, a seguinte,
    // a última, além do fim, e outro tamanho de página.
    static void Conferir(const TFiltroBusca& f) {
        const int total = ConferirPagina(f, 1, 1000000);
        const int ultima = std::max(1, (total + 19) / 20);
        for (int pagina : {1, 2, ultima, ultima + 1})
            ConferirPagina(f, pagina, 20);
        ConferirPagina(f, 3, 7);
    }

    static inline std::unique_ptr<TCatalogo> Catalogo;
    static inline std::unique_ptr<TVarreduraBusca> Varredura;
};

TEST_F(BuscaIndice, PesquisasDigitadasEmCadaContextoERegime) {
    for (const auto& c : CONTEXTOS)
        for (const auto& regime : REGIMES)
            for (const auto& texto : PESQUISAS)
                Conferir(Filtro(c, regime, PalavrasBusca(texto)));
}

// Pesquisas tiradas das próprias descrições: uma palavra inteira, o começo dela, um pedaço do
// meio, duas palavras seguidas (a frase) e as duas trocadas.
TEST_F(BuscaIndice, PalavrasComecosEPedacosDasDescricoes) {
    std::mt19937 sorteio(20250301);
    for (const auto& c : CONTEXTOS) {
        const std::string chave = std::string(c.Tipo) + "|" + c.Mes + "|" + c.Uf;
        const auto contextos = Varredura->Contextos();
        if (std::find(contextos.begin(), contextos.end(), chave) == contextos.end())
            continue;
        const auto buscas = Varredura->Buscas(chave);
        for (int n = 0; n < 12; ++n) {
            const auto palavras = PalavrasBusca(buscas[sorteio() % buscas.size()]);
            const std::string& p = palavras[sorteio() % palavras.size()];
            std::vector<std::vector<std::string>> consultas = {{p}, {p.substr(0, 3)}};
            if (p.size() > 4)
                consultas.push_back({p.substr(1, p.size() - 2)});
            if (palavras.size() > 1) {
                consultas.push_back({palavras[0], palavras[1]});
                consultas.push_back({palavras[1], palavras[0]});
            }
            for (const auto& palavrasConsulta : consultas)
                for (const auto& regime : {std::string(), std::string("D")})
                    Conferir(Filtro(c, regime, palavrasConsulta));
        }
    }
}

TEST_F(BuscaIndice, PorCodigoComESemPalavras) {
    for (const auto& c : CONTEXTOS) {
        const std::string chave = std::string(c.Tipo) + "|" + c.Mes + "|" + c.Uf;
        std::vector<int> codigos = {1, 1379, 13790, 87292, 2147483647};
        // O primeiro, o do meio e o último da lista, pela página de todos.
        const TPaginaBusca todos = Varredura->Buscar([&] {
            TFiltroBusca f = Filtro(c, "", {});
            f.Limite = 1000000;
            return f;
        }());
        if (!todos.Itens.empty())
            for (size_t i : {size_t{0}, todos.Itens.size() / 2, todos.Itens.size() - 1})
                codigos.push_back(todos.Itens[i].Codigo);
        for (const int codigo : codigos)
            for (const auto& regime : REGIMES)
                for (const auto& texto : {"", "cimento", "a"}) {
                    TFiltroBusca f = Filtro(c, regime, PalavrasBusca(texto));
                    f.Codigo = codigo;
                    Conferir(f);
                }
    }
}

// O índice: cada descrição do catálogo, decomposta, dá o texto de busca guardado para ela.
TEST_F(BuscaIndice, DescricoesDecompostasDaoOTextoDoIndice) {
    SQLite::Database db(CatalogoDeTestes(), SQLite::OPEN_READONLY);
    SQLite::Statement st(db, "SELECT descricao, busca FROM itens");
    bool algumaMudou = false;
    while (st.executeStep()) {
        const std::string descricao = st.getColumn(0).getString();
        const std::string decomposta = Decompor(descricao);
        if (decomposta == descricao)
            continue;
        algumaMudou = true;
        ASSERT_EQ(NormalizarBusca(decomposta), st.getColumn(1).getString()) << descricao;
    }
    EXPECT_TRUE(algumaMudou);
}

// A pesquisa: decomposta, acha os mesmos itens, na mesma ordem, que a composta.
TEST_F(BuscaIndice, PesquisaDecompostaAchaOMesmoQueAComposta) {
    for (const auto& c : CONTEXTOS)
        for (const auto& texto : PESQUISAS_ACENTUADAS) {
            SCOPED_TRACE(std::string(c.Tipo) + "|" + c.Mes + "|" + c.Uf + " \"" + texto + "\"");
            ASSERT_NE(Decompor(texto), texto);
            TFiltroBusca composta = Filtro(c, "", PalavrasBusca(texto));
            TFiltroBusca decomposta = Filtro(c, "", PalavrasBusca(Decompor(texto)));
            composta.Limite = decomposta.Limite = 1000000;
            const TPaginaBusca esperada = Catalogo->Buscar(composta);
            const TPaginaBusca obtida = Catalogo->Buscar(decomposta);
            EXPECT_EQ(obtida.TotalResultados, esperada.TotalResultados);
            std::vector<int> codigosEsperados, codigosObtidos;
            for (const auto& item : esperada.Itens)
                codigosEsperados.push_back(item.Codigo);
            for (const auto& item : obtida.Itens)
                codigosObtidos.push_back(item.Codigo);
            EXPECT_EQ(codigosObtidos, codigosEsperados);
        }
}

// O texto de um código sem oferta no contexto, em memória: o de uma variante do mês mais novo
// em que o código tem oferta, a padrão antes das outras; sem oferta nenhuma, a padrão. Conferido
// para cada código do catálogo contra o banco, com as variantes empatadas aceitas.
TEST_F(BuscaIndice, TextoDoCodigoEhODaVarianteMaisNova) {
    SQLite::Database db(CatalogoDeTestes(), SQLite::OPEN_READONLY);
    std::map<int, std::string> mesMaisNovo; // variante → mês mais novo com oferta
    SQLite::Statement meses(db, "SELECT item_id, MAX(mes) FROM ofertas GROUP BY item_id");
    while (meses.executeStep())
        mesMaisNovo[meses.getColumn(0).getInt()] = meses.getColumn(1).getString();
    struct TCandidata {
        std::string Mes;
        bool Padrao = false;
        TTextoItem Texto;
    };
    std::map<std::pair<std::string, int>, std::vector<TCandidata>> candidatas;
    SQLite::Statement itens(db, "SELECT id, tipo, codigo, padrao, descricao, unidade, classe,"
                                " tipo1 FROM itens");
    while (itens.executeStep()) {
        auto coluna = [&](int i) {
            return itens.getColumn(i).isNull() ? std::string() : itens.getColumn(i).getString();
        };
        candidatas[{coluna(1), itens.getColumn(2).getInt()}].push_back(
            {mesMaisNovo[itens.getColumn(0).getInt()],
             itens.getColumn(3).getInt() != 0,
             {coluna(4), coluna(5), coluna(6), coluna(7)}});
    }
    for (const auto& [chave, variantes] : candidatas) {
        SCOPED_TRACE(chave.first + " " + std::to_string(chave.second));
        const auto melhor = std::max_element(
            variantes.begin(), variantes.end(), [](const TCandidata& a, const TCandidata& b) {
                return std::tie(a.Mes, a.Padrao) < std::tie(b.Mes, b.Padrao);
            });
        const auto texto = Catalogo->TextoItem(chave.first, chave.second);
        ASSERT_TRUE(texto);
        const bool aceito = std::any_of(variantes.begin(), variantes.end(), [&](const auto& v) {
            return v.Mes == melhor->Mes && v.Padrao == melhor->Padrao &&
                   v.Texto.Descricao == texto->Descricao && v.Texto.Unidade == texto->Unidade &&
                   v.Texto.Classe == texto->Classe && v.Texto.Tipo1 == texto->Tipo1;
        });
        ASSERT_TRUE(aceito) << texto->Descricao;
    }
    EXPECT_FALSE(Catalogo->TextoItem("I", 2147483647));
    EXPECT_FALSE(Catalogo->TextoItem("X", 1379));
}

} // namespace
