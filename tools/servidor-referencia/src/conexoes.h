#pragma once

// Conta as conexões abertas por endereço e no total. Uma conexão que ainda não mandou nenhum
// byte é "muda": cheio um limite, a muda mais antiga (calada há pelo menos o tempo dado) é
// despejada para dar a vaga à que chega, e só sem muda a despejar a nova é recusada. Assim
// quem já fala nunca perde a vez para quem só segura conexões, nem quando todos chegam do
// mesmo endereço (o loopback da instalação empacotada). Recusada, a conexão ainda recebe um
// 503 educado (até um teto de recusas em curso); além desse teto, é fechada na hora.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace velquin::referencia {

class TConexoes {
public:
    using TRelogio = std::chrono::steady_clock;
    // Fecha a conexão se ela continua muda; chamado fora da trava, de qualquer thread.
    using TDespejo = std::function<void()>;

    TConexoes(size_t porEndereco, size_t total, size_t recusas,
              std::chrono::milliseconds mudaDespejavel);

    enum class EAdmissao { Atender, Recusar, Fechar };

    struct TRegistro;

    // Vaga de uma conexão: devolvida ao ser destruída.
    class TVaga {
    public:
        TVaga();
        TVaga(TVaga&& outra) noexcept;
        TVaga& operator=(TVaga&& outra) noexcept;
        TVaga(const TVaga&) = delete;
        TVaga& operator=(const TVaga&) = delete;
        ~TVaga();
        EAdmissao Admissao() const { return FAdmissao; }
        // Chegou o primeiro byte: a conexão deixa de ser muda (e um despejo pedido é desfeito).
        void Falou();

    private:
        friend class TConexoes;
        TConexoes* FDono = nullptr;
        std::unique_ptr<TRegistro> FRegistro;
        EAdmissao FAdmissao = EAdmissao::Fechar;
    };

    TVaga Admitir(const std::string& endereco, TDespejo despejo);
    // Despeja a muda mais antiga, se houver (sem descritores livres para aceitar outra).
    bool DespejarMuda();
    size_t Abertas() const;
    // Houve despejo há menos de um segundo.
    bool SobPressao() const;
    // O máximo de abertas desde a chamada anterior.
    size_t TomarPico();

private:
    struct TOrigem {
        size_t Abertas = 0;
        size_t Despejando = 0;
        std::list<TRegistro*> Mudas; // da mais antiga à mais nova
    };

    void Devolver(TVaga& vaga);
    void Falou(TRegistro& registro);
    void TirarDasMudas(TRegistro& registro);
    // Marca para despejo a mais antiga da lista calada há FMudaDespejavel; nulo se nenhuma.
    TDespejo MarcarDespejo(std::list<TRegistro*>& mudas, TRelogio::time_point agora);

    const size_t FPorEndereco, FTotal, FRecusas;
    const std::chrono::milliseconds FMudaDespejavel;
    mutable std::mutex FTrava;
    std::map<std::string, TOrigem> FOrigens;
    std::list<TRegistro*> FMudas; // de todos os endereços, da mais antiga à mais nova
    size_t FAbertas = 0;
    size_t FDespejando = 0; // despejos pedidos e ainda não concluídos
    size_t FRecusando = 0;
    size_t FPico = 0;
    std::atomic<TRelogio::rep> FUltimoDespejo{0}; // instante, em unidades do relógio
};

} // namespace velquin::referencia
