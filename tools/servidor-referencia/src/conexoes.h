#pragma once

// Conta as conexões abertas por endereço e no total. Além dos limites a conexão ainda recebe
// um 503 educado (até um teto de recusas em curso); além desse teto, é fechada na hora.

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace velquin::referencia {

class TConexoes {
public:
    TConexoes(size_t porEndereco, size_t total, size_t recusas);

    enum class TAdmissao { Atender, Recusar, Fechar };

    // Vaga de uma conexão: devolvida ao ser destruída.
    class TVaga {
    public:
        TVaga() = default;
        TVaga(TVaga&& outra) noexcept;
        TVaga& operator=(TVaga&& outra) noexcept;
        TVaga(const TVaga&) = delete;
        TVaga& operator=(const TVaga&) = delete;
        ~TVaga();
        TAdmissao Admissao() const { return FAdmissao; }

    private:
        friend class TConexoes;
        TConexoes* FDono = nullptr;
        std::string FEndereco;
        TAdmissao FAdmissao = TAdmissao::Fechar;
    };

    TVaga Admitir(const std::string& endereco);
    size_t Abertas() const;

private:
    void Devolver(const TVaga& vaga);

    const size_t FPorEndereco, FTotal, FRecusas;
    mutable std::mutex FTrava;
    std::map<std::string, size_t> FPorOrigem;
    size_t FAbertas = 0;
    size_t FRecusando = 0;
};

} // namespace velquin::referencia
