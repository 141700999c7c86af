#pragma once

// Janela do orçamento (não modal: fica aberta ao lado da pesquisa). Um orçamento por vez; o
// título é o nome do arquivo, ou "Orçamento sem título", com "*" quando há alterações.
// A janela principal só precisa criá-la, mostrá-la e chamar AdicionarItens com as linhas
// escolhidas nas grades. Arquivos em janela_orcamento_arquivos.cpp; linhas da grade em
// janela_orcamento_linhas.cpp; itens das grades, colagem e preços em
// janela_orcamento_precos.cpp; exportação em janela_orcamento_exportacao.cpp; a montagem dos
// painéis em janela_orcamento_montagem.cpp.

#include "domain/json.h"
#include "exportacao/formato_planilha.h"
#include "orcamento/edicao_orcamento.h"
#include "orcamento/precificacao.h"

#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QToolButton;

namespace velquin {

class TModeloOrcamento;
class TPainelTotais;

// A cópia autossalva de um orçamento que não chegou a ser salvo, aceita de volta pelo usuário.
struct TOrcamentoRecuperado {
    TOrcamento Orcamento;
    QString ArquivoOriginal; // "" se nunca foi salvo
};

// Na partida do programa: havendo a cópia autossalva, pergunta se o usuário a quer de volta. No
// "Não" ela é apagada; ilegível, é guardada à parte com um aviso e nunca apagada.
std::optional<TOrcamentoRecuperado> OferecerOrcamentoRecuperado(QWidget* dono);

class TfrmOrcamento : public QWidget {
    Q_OBJECT
public:
    explicit TfrmOrcamento(QWidget* pai = nullptr);
    ~TfrmOrcamento() override;

    // Acrescenta os itens (depois da etapa ou linha atual), com os preços do contexto.
    void AdicionarItens(const std::vector<TItemGrade>& itens);
    // Referências da janela principal (datas cruas), para não pedir a lista de novo.
    void DefinirReferencias(const QStringList& referencias);
    // Continua o orçamento recuperado: alterado, com a cópia autossalva até ser salvo.
    void Recuperar(TOrcamentoRecuperado recuperado);

    void Novo();
    bool Abrir(const QString& caminho);
    void AbrirComDialogo();
    bool Salvar();
    bool SalvarComo();
    void ExportarXlsx();
    void ExportarCsv();
    void Colar();

    // Há alterações que não estão no arquivo.
    bool Alterado() const;
    const TEdicaoOrcamento& Edicao() const { return FEdicao; }
    QString CaminhoArquivo() const { return FCaminho; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void MontarCabecalho();
    QWidget* MontarBarra();
    QWidget* MontarContexto();
    void MontarGrade();
    QWidget* MontarRodape();
    void CriarAcoes();
    // Tamanho e lugar ao abrir: ao lado da janela principal, dentro da tela dela.
    void Posicionar();

    // Tela a partir do orçamento: título, contexto, rodapé, ações.
    void AtualizarTela();
    // O mínimo da janela para o que ela mostra agora, com a barra e o contexto em mais linhas.
    void AjustarTamanhoMinimo();
    void AtualizarContexto();
    void AtualizarAcoes();
    void Recalculado();
    void MostrarStatus(const QString& texto);

    // Contexto.
    void CarregarReferencias();
    void cbEstadoChange();
    void cbReferenciaChange();
    void TrocarContexto(const QString& estado, const QString& referencia);
    void cbRegimeChange();
    void edBdiEditingFinished();
    bool Reprecificar(const QString& estado, const QString& referencia);
    void AtualizarPrecos();
    bool PrecificarComProgresso(const std::vector<TItemCatalogo>& itens, const QString& estado,
                                const QString& referencia, TResultadoPrecificacao& resultado);
    TOrcamento NovoOrcamento() const;

    // Linhas.
    size_t PosicaoDeInsercao() const;
    std::vector<size_t> LinhasSelecionadas() const;
    void SelecionarLinha(size_t linha);
    void InserirEtapa();
    // F2: a quantidade do item atual, ou o título da etapa, em edição, em qualquer coluna.
    void EditarLinhaAtual();
    void ExcluirSelecionadas();
    void SubirLinha();
    void DescerLinha();
    void Desfazer();
    void Refazer();
    // Precifica linhas novas no contexto atual e as insere num passo de desfazer.
    void InserirItensPrecificados(std::vector<TLinhaOrcamento> linhas, const QString& texto,
                                  QStringList problemas);

    void Exportar(EFormatoPlanilha formato);

    // Arquivos.
    bool PerguntarSalvarAlteracoes();
    void CarregarOrcamento(TOrcamento orcamento, const QString& caminho, bool recuperado);
    void Autossalvar();
    void MontarMenuRecentes();
    QString PastaSugerida() const;

    TEdicaoOrcamento FEdicao;
    TModeloOrcamento* FModelo = nullptr;
    QString FCaminho;
    QStringList FReferencias;
    bool FRecuperado = false; // veio do autossalvo: difere do arquivo mesmo sem edição nova
    bool FAplicandoContexto = false;
    bool FCarregando = false;

    QLabel* lblTitulo = nullptr;
    QLabel* lblArquivo = nullptr;
    QComboBox* cbEstado = nullptr;
    QComboBox* cbReferencia = nullptr;
    QLineEdit* edBdi = nullptr;
    QComboBox* cbRegime = nullptr;
    QLabel* lblPrecos = nullptr;
    QTableView* grdOrcamento = nullptr;
    TPainelTotais* pnlTotais = nullptr;
    QLabel* lblStatus = nullptr;
    QMenu* mnRecentes = nullptr;

    QAction* acNovo = nullptr;
    QAction* acAbrir = nullptr;
    QAction* acSalvar = nullptr;
    QAction* acSalvarComo = nullptr;
    QAction* acNovaEtapa = nullptr;
    QAction* acExcluir = nullptr;
    QAction* acSubir = nullptr;
    QAction* acDescer = nullptr;
    QAction* acDesfazer = nullptr;
    QAction* acRefazer = nullptr;
    QAction* acColar = nullptr;
    QAction* acAtualizarPrecos = nullptr;
    QAction* acExportarXlsx = nullptr;
    QAction* acExportarCsv = nullptr;
    QAction* acCurvaAbc = nullptr;
};

} // namespace velquin
