/*
 * Tracks who may hold a connection and gives each admitted one a place that returns itself.
 * Admitir decides under FTrava and hands back a TVaga, whose destructor goes through Devolver, so
 * the counters follow the lifetime of that object. Eviction has two steps: MarcarDespejo marks the
 * victim and stops counting it against the limits, and FAbertas drops only when the victim's own
 * TVaga is destroyed. A TConexoes must outlive its places, which keep a bare pointer to it.
 */
#include "conexoes.h"

#include <algorithm>
#include <utility>

namespace velquin::referencia {

// The lists hold bare pointers to this record, so it lives behind a unique_ptr, whose move leaves
// the address unchanged. NaLista and NaOrigem are valid only while Muda is true.
struct TConexoes::TRegistro {
    std::string Endereco;
    TRelogio::time_point Chegada;
    TDespejo Despejo;
    bool Muda = false;       // nas listas de mudas
    bool Despejando = false; // despejo pedido, a conexão ainda aberta
    std::list<TRegistro*>::iterator NaLista, NaOrigem;
};

TConexoes::TConexoes(size_t porEndereco, size_t total, size_t recusas,
                     std::chrono::milliseconds mudaDespejavel)
    : FPorEndereco(porEndereco), FTotal(total), FRecusas(recusas), FMudaDespejavel(mudaDespejavel) {
}

TConexoes::TVaga::TVaga() = default;

TConexoes::TVaga::TVaga(TVaga&& outra) noexcept
    : FDono(outra.FDono), FRegistro(std::move(outra.FRegistro)), FAdmissao(outra.FAdmissao) {
    outra.FDono = nullptr;
}

TConexoes::TVaga& TConexoes::TVaga::operator=(TVaga&& outra) noexcept {
    if (this != &outra) {
        // The old place goes back before FRegistro is overwritten, since that assignment destroys
        // a record the lists may still point to.
        if (FDono)
            FDono->Devolver(*this);
        FDono = outra.FDono;
        FRegistro = std::move(outra.FRegistro);
        FAdmissao = outra.FAdmissao;
        outra.FDono = nullptr;
    }
    return *this;
}

TConexoes::TVaga::~TVaga() {
    if (FDono)
        FDono->Devolver(*this);
}

void TConexoes::TVaga::Falou() {
    if (FDono && FRegistro)
        FDono->Falou(*FRegistro);
}

TConexoes::TVaga TConexoes::Admitir(const std::string& endereco, TDespejo despejo) {
    TVaga vaga;
    TDespejo despejar;
    {
        std::lock_guard<std::mutex> t(FTrava);
        const auto agora = TRelogio::now();
        auto& origem = FOrigens[endereco];
        // Um despejo no endereço também libera a vaga no total.
        bool cabe = true;
        // Marked victims are already discounted. With a limit of 2, two open and one evictable, 2
        // - 0 reaches the limit, the victim is marked and the newcomer raises Abertas to 3, which
        // then counts as 3 - 1 = 2.
        if (origem.Abertas - origem.Despejando >= FPorEndereco) {
            despejar = MarcarDespejo(origem.Mudas, agora);
            cabe = static_cast<bool>(despejar);
        } else if (FAbertas - FDespejando >= FTotal) {
            despejar = MarcarDespejo(FMudas, agora);
            cabe = static_cast<bool>(despejar);
        }
        if (cabe) {
            auto r = std::make_unique<TRegistro>();
            r->Endereco = endereco;
            r->Chegada = agora;
            r->Despejo = std::move(despejo);
            r->Muda = true;
            r->NaLista = FMudas.insert(FMudas.end(), r.get());
            r->NaOrigem = origem.Mudas.insert(origem.Mudas.end(), r.get());
            ++origem.Abertas;
            FPico = std::max(FPico, ++FAbertas);
            vaga.FAdmissao = EAdmissao::Atender;
            vaga.FRegistro = std::move(r);
        } else {
            // The lookup above created an entry for this address; without open connections nothing
            // later would erase it.
            if (origem.Abertas == 0)
                FOrigens.erase(endereco);
            // This place leaves with no owner and the default Fechar, so its destructor touches no
            // counter.
            if (FRecusando >= FRecusas)
                return vaga;
            ++FRecusando;
            vaga.FAdmissao = EAdmissao::Recusar;
        }
        vaga.FDono = this;
    }
    // FTrava is not recursive: a callback leading back to Falou or Devolver on this thread would
    // deadlock inside the block above.
    if (despejar)
        despejar();
    return vaga;
}

bool TConexoes::DespejarMuda() {
    TDespejo despejar;
    {
        std::lock_guard<std::mutex> t(FTrava);
        despejar = MarcarDespejo(FMudas, TRelogio::now());
    }
    if (despejar)
        despejar();
    return static_cast<bool>(despejar);
}

TConexoes::TDespejo TConexoes::MarcarDespejo(std::list<TRegistro*>& mudas,
                                             TRelogio::time_point agora) {
    // Lists are in arrival order, so if the front is too recent nobody behind it qualifies.
    if (mudas.empty() || agora - mudas.front()->Chegada < FMudaDespejavel)
        return {};
    TRegistro& r = *mudas.front();
    FUltimoDespejo.store(agora.time_since_epoch().count(), std::memory_order_relaxed);
    TirarDasMudas(r);
    r.Despejando = true;
    ++FDespejando;
    ++FOrigens[r.Endereco].Despejando;
    return r.Despejo;
}

void TConexoes::TirarDasMudas(TRegistro& r) {
    if (!r.Muda)
        return;
    FMudas.erase(r.NaLista);
    FOrigens[r.Endereco].Mudas.erase(r.NaOrigem);
    r.Muda = false;
}

void TConexoes::Falou(TRegistro& r) {
    std::lock_guard<std::mutex> t(FTrava);
    TirarDasMudas(r);
    if (r.Despejando) {
        // Falou antes do despejo: fica, acima do limite até fechar (a reserva de descritores
        // cobre esses poucos).
        r.Despejando = false;
        --FDespejando;
        --FOrigens[r.Endereco].Despejando;
    }
}

void TConexoes::Devolver(TVaga& vaga) {
    std::lock_guard<std::mutex> t(FTrava);
    if (vaga.FAdmissao == EAdmissao::Recusar) {
        --FRecusando;
        return;
    }
    TRegistro& r = *vaga.FRegistro;
    TirarDasMudas(r);
    const auto it = FOrigens.find(r.Endereco);
    if (r.Despejando) {
        --FDespejando;
        --it->second.Despejando;
    }
    --FAbertas;
    if (--it->second.Abertas == 0)
        FOrigens.erase(it);
}

size_t TConexoes::Abertas() const {
    std::lock_guard<std::mutex> t(FTrava);
    return FAbertas;
}

bool TConexoes::SobPressao() const {
    const TRelogio::duration desde(FUltimoDespejo.load(std::memory_order_relaxed));
    return TRelogio::now().time_since_epoch() - desde < std::chrono::seconds(1);
}

size_t TConexoes::TomarPico() {
    std::lock_guard<std::mutex> t(FTrava);
    // The next period starts from the connections still open: after a peak of 8 with 3 left, this
    // returns 8 and restarts at 3.
    return std::exchange(FPico, FAbertas);
}

} // namespace velquin::referencia
