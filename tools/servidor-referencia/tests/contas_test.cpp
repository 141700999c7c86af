// O banco das contas de uma versão anterior abre nesta: os favoritos antigos guardam o número
// que o cliente já conhecia e os novos seguem a numeração de cada conta. E o token conferido
// por muitas threads ao mesmo tempo vê a sessão recém-aberta e a que a troca de senha derrubou.
// Com outro processo escrevendo no banco (o serviço e a ferramenta de contas), cada escrita
// espera a vez em vez de falhar.

#include "apoio_pasta.h"
#include "contas.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>
#include <vector>

using namespace velquin::referencia;
namespace fs = std::filesystem;

namespace {

class PastaContas : public ::testing::Test {
protected:
    teste::TPastaTemporaria Pasta{"contas"};
    const std::string Banco = Pasta.Arquivo("contas.db");
};

class BancoAntigo : public PastaContas {
protected:
    void SetUp() override {
        PastaContas::SetUp();
        SQLite::Database db(Banco, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // O esquema dos favoritos de antes: um id global para todas as contas.
        db.exec("CREATE TABLE favoritos(id INTEGER PRIMARY KEY AUTOINCREMENT, conta INTEGER NOT "
                "NULL, tipo TEXT NOT NULL, codigo INTEGER NOT NULL, estado_id INTEGER, "
                "data_referencia TEXT NOT NULL, criado INTEGER NOT NULL);"
                "INSERT INTO favoritos(conta, tipo, codigo, estado_id, data_referencia, criado)"
                " VALUES(1, 'insumo', 1379, 16, '', 0), (2, 'insumo', 1379, 16, '', 0),"
                " (1, 'composicao', 87292, 16, '', 0);");
    }
};

// Contas de cada thread que conferiu o token, todas as vezes.
std::vector<std::optional<int64_t>> ConferirDeVariasThreads(TContas& contas,
                                                            const std::string& token) {
    constexpr int THREADS = 16, VEZES = 50;
    std::vector<std::optional<int64_t>> vistas(THREADS * VEZES);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < VEZES; ++i)
                vistas[static_cast<size_t>(t * VEZES + i)] = contas.ContaDoToken(token);
        });
    for (auto& t : threads)
        t.join();
    return vistas;
}

TEST_F(BancoAntigo, FavoritosAntigosMantemONumeroENovosSeguemPorConta) {
    TContas contas(Banco, 3600);
    const auto insumos = contas.Favoritos(1, "insumo");
    ASSERT_EQ(insumos.size(), 1u);
    EXPECT_EQ(insumos[0].Id, 1);
    EXPECT_EQ(contas.Favoritos(1, "composicao").at(0).Id, 3);
    EXPECT_EQ(contas.AdicionarFavorito(1, "insumo", 370, 16, ""), 4);
    EXPECT_EQ(contas.AdicionarFavorito(2, "insumo", 370, 16, ""), 3);
    EXPECT_EQ(contas.AdicionarFavorito(3, "insumo", 370, 16, ""), 1);
    EXPECT_TRUE(contas.RemoverFavorito(1, "composicao", 3));
    EXPECT_FALSE(contas.RemoverFavorito(2, "insumo", 1)); // o 1 é da conta 1
    EXPECT_TRUE(contas.RemoverFavorito(2, "insumo", 2));
}

TEST_F(BancoAntigo, AbrirDeNovoNaoRenumera) {
    {
        TContas contas(Banco, 3600);
        EXPECT_EQ(contas.AdicionarFavorito(1, "insumo", 370, 16, ""), 4);
    }
    TContas contas(Banco, 3600);
    EXPECT_EQ(contas.AdicionarFavorito(1, "insumo", 4721, 16, ""), 5);
    EXPECT_EQ(contas.Favoritos(1, "insumo").back().Id, 5);
}

TEST_F(PastaContas, TokenConferidoPorVariasThreadsVeASessaoAtual) {
    TContas contas(Banco, 3600);
    contas.DefinirConta("leitura@exemplo.com", "senha");
    const auto conta = contas.VerificarSenha("leitura@exemplo.com", "senha");
    ASSERT_TRUE(conta);
    const std::string token = contas.AbrirSessao(*conta);
    for (const auto& vista : ConferirDeVariasThreads(contas, token))
        EXPECT_EQ(vista, conta);
    EXPECT_FALSE(contas.ContaDoToken(std::string(64, 'a')));
    // Trocar a senha derruba a sessão para todos os leitores, já na próxima conferência.
    contas.DefinirConta("leitura@exemplo.com", "outra senha");
    for (const auto& vista : ConferirDeVariasThreads(contas, token))
        EXPECT_FALSE(vista);
    const std::string novo = contas.AbrirSessao(*conta);
    EXPECT_EQ(contas.ContaDoToken(novo), conta);
}

TEST_F(PastaContas, SessaoVencidaNaoVale) {
    TContas contas(Banco, 0);
    contas.DefinirConta("vencida@exemplo.com", "senha");
    const std::string token = contas.AbrirSessao(1);
    EXPECT_FALSE(contas.ContaDoToken(token));
}

// A página da lista sai do banco já recortada: é o mesmo que recortar a lista inteira, em cada
// recorte do cliente, com composições e outra conta misturadas e favoritos removidos no meio.
TEST_F(PastaContas, PaginaDoBancoEhORecorteDaListaInteira) {
    TContas contas(Banco, 3600);
    std::vector<TFavorito> modelo;
    for (int i = 0; i < 40; ++i) {
        const std::optional<int> estado = i % 4 == 3 ? std::nullopt : std::optional<int>(1 + i % 3);
        const std::string data = i % 5 == 0 ? "" : (i % 2 ? "2024-10-01" : "2021-12-01");
        const auto numero = contas.AdicionarFavorito(1, "insumo", 1000 + i, estado, data);
        ASSERT_TRUE(numero);
        contas.AdicionarFavorito(1, "composicao", 1000 + i, estado, data);
        contas.AdicionarFavorito(2, "insumo", 1000 + i, estado, data);
        modelo.push_back({*numero, "insumo", 1000 + i, estado, data});
    }
    for (const size_t i : {size_t{8}, size_t{7}}) {
        ASSERT_TRUE(contas.RemoverFavorito(1, "insumo", modelo[i].Id));
        modelo.erase(modelo.begin() + static_cast<std::ptrdiff_t>(i));
    }
    auto passa = [](const TFavorito& f, const TFiltroFavoritos& filtro) {
        return (!filtro.EstadoId || f.EstadoId == filtro.EstadoId) &&
               (filtro.Data.empty() || f.DataReferencia == filtro.Data) &&
               (!filtro.SemContexto || !f.EstadoId || f.DataReferencia.empty());
    };
    auto numeros = [](const std::vector<TFavorito>& lista) {
        std::vector<int64_t> n;
        for (const auto& f : lista)
            n.push_back(f.Id);
        return n;
    };
    const std::vector<TFiltroFavoritos> filtros = {{},
                                                   {2, "", false},
                                                   {std::nullopt, "2024-10-01", false},
                                                   {std::nullopt, "", true},
                                                   {1, "2021-12-01", false}};
    for (const auto& filtro : filtros) {
        SCOPED_TRACE("estado " + std::to_string(filtro.EstadoId.value_or(0)) + " data '" +
                     filtro.Data + "' sem contexto " + std::to_string(filtro.SemContexto));
        std::vector<TFavorito> esperados;
        std::copy_if(modelo.begin(), modelo.end(), std::back_inserter(esperados),
                     [&](const TFavorito& f) { return passa(f, filtro); });
        const int total = static_cast<int>(esperados.size());
        EXPECT_EQ(contas.ContarFavoritos(1, "insumo", filtro), total);
        EXPECT_EQ(numeros(contas.Favoritos(1, "insumo", filtro)), numeros(esperados));
        for (const int inicio : {0, 7, 14, total - 1, total, total + 5}) {
            const auto primeiro = std::min(esperados.size(), static_cast<size_t>(inicio));
            const auto ultimo = std::min(esperados.size(), primeiro + 7);
            const std::vector<TFavorito> pagina(
                esperados.begin() + static_cast<std::ptrdiff_t>(primeiro),
                esperados.begin() + static_cast<std::ptrdiff_t>(ultimo));
            EXPECT_EQ(numeros(contas.Favoritos(1, "insumo", filtro, inicio, 7)), numeros(pagina))
                << "início " << inicio;
        }
    }
    // Os contextos distintos, na ordem do primeiro favorito de cada um.
    std::vector<TContextoFavoritos> contextos;
    for (const auto& f : modelo)
        if (std::find(contextos.begin(), contextos.end(),
                      TContextoFavoritos{f.EstadoId, f.DataReferencia}) == contextos.end())
            contextos.emplace_back(f.EstadoId, f.DataReferencia);
    EXPECT_EQ(contas.ContextosFavoritos(1, "insumo"), contextos);
}

// Outra conexão, como a de outro processo, segura a trava de escrita do banco por um tempo.
class TEscritorDeFora {
public:
    TEscritorDeFora(const std::string& banco, std::chrono::milliseconds tempo) {
        auto travada = FTravou.get_future();
        FThread = std::thread([this, banco, tempo] {
            SQLite::Database db(banco, SQLite::OPEN_READWRITE, 5000);
            db.exec("BEGIN IMMEDIATE");
            db.exec("INSERT INTO falhas_login(chave, falhas, primeira) VALUES('de fora', 1, 0)");
            FTravou.set_value();
            std::this_thread::sleep_for(tempo);
            db.exec("COMMIT");
        });
        travada.wait();
    }
    ~TEscritorDeFora() { FThread.join(); }

private:
    std::promise<void> FTravou;
    std::thread FThread;
};

struct TEscritaContas {
    const char* Nome;
    std::function<void(const std::string& banco, TContas& aberta)> Escrever;
};

void PrintTo(const TEscritaContas& escrita, std::ostream* saida) {
    *saida << escrita.Nome;
}

class BancoOcupado : public PastaContas, public ::testing::WithParamInterface<TEscritaContas> {};

TEST_P(BancoOcupado, EscritaEsperaAOutraConexaoEmVezDeFalhar) {
    TContas contas(Banco, 3600);
    contas.DefinirConta("existente@exemplo.com", "senha");
    contas.AdicionarFavorito(1, "insumo", 1379, 16, "");
    {
        TEscritorDeFora deFora(Banco, std::chrono::milliseconds(300));
        EXPECT_NO_THROW(GetParam().Escrever(Banco, contas));
    }
    // A escrita de fora também ficou, e o banco segue em WAL.
    const auto falhas = contas.FalhasLogin();
    EXPECT_TRUE(std::any_of(falhas.begin(), falhas.end(),
                            [](const TFalhasLogin& f) { return f.Chave == "de fora"; }));
    SQLite::Database db(Banco, SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
}

INSTANTIATE_TEST_SUITE_P(
    Contas, BancoOcupado,
    ::testing::Values(
        // A ferramenta de contas: abre o banco e cria a conta, ao lado do serviço.
        TEscritaContas{"FerramentaCriaConta",
                       [](const std::string& banco, TContas&) {
                           TContas ferramenta(banco, 3600);
                           ferramenta.DefinirConta("nova@exemplo.com", "senha");
                       }},
        TEscritaContas{"DefinirConta",
                       [](const std::string&, TContas& c) {
                           c.DefinirConta("existente@exemplo.com", "outra");
                       }},
        TEscritaContas{"AbrirSessao", [](const std::string&, TContas& c) { c.AbrirSessao(1); }},
        TEscritaContas{
            "AdicionarFavorito",
            [](const std::string&, TContas& c) { c.AdicionarFavorito(1, "insumo", 370, 16, ""); }},
        TEscritaContas{"RemoverFavorito",
                       [](const std::string&, TContas& c) { c.RemoverFavorito(1, "insumo", 1); }},
        TEscritaContas{"GravarFalhasLogin",
                       [](const std::string&, TContas& c) {
                           c.GravarFalhasLogin({"k", 1, 0});
                       }},
        TEscritaContas{"ApagarFalhasLogin",
                       [](const std::string&, TContas& c) { c.ApagarFalhasLogin({"k"}); }}),
    [](const ::testing::TestParamInfo<TEscritaContas>& info) { return info.param.Nome; });

} // namespace
