#include "conexoes.h"

namespace velquin::referencia {

TConexoes::TConexoes(size_t porEndereco, size_t total, size_t recusas)
    : FPorEndereco(porEndereco), FTotal(total), FRecusas(recusas) {}

TConexoes::TVaga::TVaga(TVaga&& outra) noexcept
    : FDono(outra.FDono), FEndereco(std::move(outra.FEndereco)), FAdmissao(outra.FAdmissao) {
    outra.FDono = nullptr;
}

TConexoes::TVaga& TConexoes::TVaga::operator=(TVaga&& outra) noexcept {
    if (this != &outra) {
        if (FDono)
            FDono->Devolver(*this);
        FDono = outra.FDono;
        FEndereco = std::move(outra.FEndereco);
        FAdmissao = outra.FAdmissao;
        outra.FDono = nullptr;
    }
    return *this;
}

TConexoes::TVaga::~TVaga() {
    if (FDono)
        FDono->Devolver(*this);
}

TConexoes::TVaga TConexoes::Admitir(const std::string& endereco) {
    TVaga vaga;
    std::lock_guard<std::mutex> t(FTrava);
    const auto it = FPorOrigem.find(endereco);
    const size_t daOrigem = it == FPorOrigem.end() ? 0 : it->second;
    if (daOrigem < FPorEndereco && FAbertas < FTotal) {
        ++FPorOrigem[endereco];
        ++FAbertas;
        vaga.FAdmissao = TAdmissao::Atender;
    } else if (FRecusando < FRecusas) {
        ++FRecusando;
        vaga.FAdmissao = TAdmissao::Recusar;
    } else {
        return vaga;
    }
    vaga.FDono = this;
    vaga.FEndereco = endereco;
    return vaga;
}

void TConexoes::Devolver(const TVaga& vaga) {
    std::lock_guard<std::mutex> t(FTrava);
    if (vaga.FAdmissao == TAdmissao::Recusar) {
        --FRecusando;
        return;
    }
    --FAbertas;
    const auto it = FPorOrigem.find(vaga.FEndereco);
    if (it != FPorOrigem.end() && --it->second == 0)
        FPorOrigem.erase(it);
}

size_t TConexoes::Abertas() const {
    std::lock_guard<std::mutex> t(FTrava);
    return FAbertas;
}

} // namespace velquin::referencia
