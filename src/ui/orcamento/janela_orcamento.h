#pragma once

// Janela do orçamento (não modal: fica aberta ao lado da pesquisa). Um orçamento por vez; o
// título é o nome do arquivo, ou "Orçamento sem título", com "*" quando há alterações.
// A janela principal só precisa criá-la, mostrá-la e chamar AdicionarItens com as linhas
// escolhidas nas grades. A janela coordena: a vida do documento é do TCicloOrcamento
// (orcamento/ciclo_orcamento.h), o contexto é do TPainelContextoOrcamento, as linhas são da
// TGradeOrcamento e as ações, com a barra, do TAcoesOrcamento. Os tratadores ficam por
// assunto: arquivos em janela_orcamento_arquivos.cpp; linhas e dados da obra em
// janela_orcamento_linhas.cpp; itens das grades, colagem e preços em janela_orcamento_precos.cpp;
// itens próprios em janela_orcamento_proprios.cpp; a montagem das faixas e a ligação das ações
// em janela_orcamento_montagem.cpp. Planilhas, impressão e PDF são do TSaidasOrcamento.

#include "domain/json.h"
#include "orcamento/ciclo_orcamento.h"
#include "orcamento/insercao_orcamento.h"
#include "orcamento/precificacao.h"
#include "ui/main/janela_orcamento_base.h"
#include "ui/orcamento/grade_orcamento.h"

#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QToolButton;

namespace velquin {

class TAcoesOrcamento;
class TModeloOrcamento;
class TPainelContextoOrcamento;
class TPainelTotais;
class TSaidasOrcamento;

// A cópia autossalva de um orçamento que não chegou a ser salvo, aceita de volta pelo usuário.
struct TOrcamentoRecuperado {
    TOrcamento Orcamento;
    QString ArquivoOriginal; // "" se nunca foi salvo
};

// Na partida do programa: havendo a cópia autossalva, pergunta se o usuário a quer de volta. No
// "Não" ela é apagada; ilegível, é guardada à parte com um aviso e nunca apagada.
std::optional<TOrcamentoRecuperado> OferecerOrcamentoRecuperado(QWidget* dono);

class TfrmOrcamento : public TJanelaOrcamentoBase {
    Q_OBJECT
public:
    explicit TfrmOrcamento(QWidget* pai = nullptr);
    ~TfrmOrcamento() override;

    // Acrescenta os itens no fim da etapa atual (ou do orçamento), com os preços do contexto.
    void AdicionarItens(const std::vector<TItemGrade>& itens) override;
    // Referências da janela principal (datas cruas), para não pedir a lista de novo.
    void DefinirReferencias(const QStringList& referencias) override;
    // Continua o orçamento recuperado: alterado, com a cópia autossalva até ser salvo.
    void Recuperar(TOrcamentoRecuperado recuperado);

    void Novo();
    bool Abrir(const QString& caminho);
    void AbrirComDialogo();
    bool Salvar();
    bool SalvarComo();
    void Colar();
    // Ctrl+C: as linhas selecionadas como texto de planilha (copia_orcamento.h).
    void Copiar();
    void EditarDadosDaObra();

    // Em janela própria: ao lado da janela principal sem cobri-la, quando cabe; senão no lugar
    // que menos a cobre (quem abre prefere encaixar o orçamento nela, CabeAoLadoDaPrincipal).
    void Posicionar() override;
    bool CabeAoLadoDaPrincipal() const override;
    // Encaixada na janela principal (ao lado das abas) ou em janela própria: o botão do
    // cabeçalho troca de uma para a outra (AlternarEncaixe), e encaixada os atalhos valem só
    // com o foco no orçamento.
    void MostrarEncaixada(bool encaixada) override;
    bool Encaixada() const { return FEncaixada; }

    // Há alterações que não estão no arquivo.
    bool Alterado() const;
    const TEdicaoOrcamento& Edicao() const { return FEdicao; }
    QString CaminhoArquivo() const { return FCiclo.Caminho(); }

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void MontarCabecalho();
    QWidget* MontarRodape();
    // Cada ação e cada escolha do contexto no seu tratador.
    void LigarAcoes();

    // Tela a partir do orçamento: título, contexto, rodapé, ações.
    void AtualizarTela();
    // O mínimo da janela para o que ela mostra agora, com a barra e o contexto em mais linhas.
    void AjustarTamanhoMinimo();
    // Os seletores de volta ao contexto do orçamento.
    void AtualizarContexto();
    void AtualizarAcoes();
    void Recalculado();
    void MostrarStatus(const QString& texto);

    // Contexto.
    void CarregarReferencias();
    void TrocarContexto(const QString& estado, const QString& referencia);
    // "Composição do BDI": o diálogo, e o BDI que ele devolve num passo de desfazer.
    void ComporBdi();
    bool Reprecificar(const QString& estado, const QString& referencia);
    void AtualizarPrecos();
    bool PrecificarComProgresso(const std::vector<TItemCatalogo>& itens, const QString& estado,
                                const QString& referencia, TResultadoPrecificacao& resultado);
    TOrcamento NovoOrcamento() const;

    // Linhas (as da grade).
    TLugarInsercao LugarDeInsercao() const { return grdOrcamento->LugarDeInsercao(); }
    void SelecionarLinha(size_t linha) { grdOrcamento->SelecionarLinha(linha); }
    void InserirEtapa();
    void ExcluirSelecionadas();
    void Desfazer();
    void Refazer();
    // Precifica linhas novas no contexto atual e as insere num passo de desfazer.
    void InserirItensPrecificados(std::vector<TLinhaOrcamento> linhas, const QString& texto,
                                  QStringList problemas);

    // Itens próprios (janela_orcamento_proprios.cpp).
    void NovoItemProprio();
    void NovaComposicaoPropria();
    // O item da linha atual (insumo ou composição própria), no diálogo.
    void EditarItemProprio();
    // O insumo ou a composição própria com esse código, no diálogo dele.
    void EditarProprio(const QString& codigo);
    // A lista dos itens próprios, com editar e excluir.
    void GerenciarItensProprios();
    // Descrição, unidade e preços do item do SINAPI de uma composição própria, no estado e na
    // referência do orçamento (cache primeiro, com progresso e Cancelar).
    bool ProcurarItemComposicao(TItemComposicaoPropria& item, QString& mensagem);
    void SalvarBibliotecaPropria();
    // Mescla a biblioteca nos itens do orçamento (itens_proprios.h diz o que acontece com um
    // código que já existe).
    void AbrirBibliotecaPropria();

    // Arquivos.
    bool PerguntarSalvarAlteracoes();
    void CarregarOrcamento(TOrcamento orcamento, const QString& caminho, bool recuperado);
    // Depois de cada edição e ao recuperar: o único ponto que dispara a cópia autossalva.
    void Autossalvar();
    void MontarMenuRecentes();
    QString PastaSugerida() const { return FCiclo.PastaSugerida(); }

    TCicloOrcamento FCiclo; // as edições, o arquivo, o autossalvo e os recentes
    TEdicaoOrcamento& FEdicao = FCiclo.Edicao();
    TModeloOrcamento* FModelo = nullptr;
    QStringList FReferencias;
    bool FEncaixada = false;

    std::unique_ptr<TAcoesOrcamento> FAcoes;
    std::unique_ptr<TSaidasOrcamento> FSaidas; // planilhas e documento
    QLabel* lblTitulo = nullptr;
    QLabel* lblArquivo = nullptr;
    QToolButton* btnEncaixe = nullptr;
    QToolButton* btnFechar = nullptr;
    TPainelContextoOrcamento* pnlContexto = nullptr;
    TGradeOrcamento* grdOrcamento = nullptr;
    TPainelTotais* pnlTotais = nullptr;
    QLabel* lblStatus = nullptr;
};

} // namespace velquin
