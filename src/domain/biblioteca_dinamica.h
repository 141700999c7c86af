#pragma once

// Uma biblioteca compartilhada carregada na primeira vez que é preciso, não na partida: ligada
// ao executável, ela e o que ela puxa são carregadas e relocadas antes da janela de acesso,
// mesmo numa sessão que nunca a usa.

#include <QString>

namespace velquin {

class TBibliotecaDinamica {
public:
    // Carrega com todos os símbolos já resolvidos; fica carregada até o fim do processo, como
    // uma biblioteca ligada.
    explicit TBibliotecaDinamica(const char* nome);
    TBibliotecaDinamica(const TBibliotecaDinamica&) = delete;
    TBibliotecaDinamica& operator=(const TBibliotecaDinamica&) = delete;

    bool Carregada() const { return FBiblioteca != nullptr; }
    // O motivo da última falha (carga ou símbolo), como o sistema o deu.
    const QString& Falha() const { return FFalha; }

    // O endereço da função "simbolo" em "destino"; false (com Falha()) se ela não está lá.
    template <class F> bool Resolver(const char* simbolo, F& destino) {
        destino = reinterpret_cast<F>(Simbolo(simbolo));
        return destino != nullptr;
    }

private:
    void* Simbolo(const char* nome);

    void* FBiblioteca = nullptr;
    QString FFalha;
};

} // namespace velquin
