// As janelas que a principal abre sem conhecê-las (ui/main não inclui ui/orcamento): registradas
// aqui, na carga do programa. Este arquivo é um objeto ligado direto no programa e nos testes das
// janelas (src/CMakeLists.txt), não de uma biblioteca, para o ligador nunca o deixar de fora.

#include "ui/main/janela_orcamento_base.h"
#include "ui/orcamento/janela_orcamento.h"

namespace velquin {

namespace {

bool OferecerRecuperado(QWidget* dono, const std::function<TJanelaOrcamentoBase*()>& janela) {
    std::optional<TOrcamentoRecuperado> recuperado = OferecerOrcamentoRecuperado(dono);
    if (!recuperado)
        return false;
    static_cast<TfrmOrcamento*>(janela())->Recuperar(std::move(*recuperado));
    return true;
}

const bool REGISTRADA = [] {
    RegistrarFabricaOrcamento(
        {[](QWidget* dono) -> TJanelaOrcamentoBase* { return new TfrmOrcamento(dono); },
         OferecerRecuperado});
    return true;
}();

} // namespace

} // namespace velquin
