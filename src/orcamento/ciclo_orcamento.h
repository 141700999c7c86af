#pragma once

// A vida do orçamento aberto, sem widgets: as edições (com desfazer), o arquivo em que ele está,
// a marca de recuperado do autossalvo, a cópia autossalva depois de cada edição e a lista de
// recentes. A janela pergunta e mostra; quem decide o que acontece com o arquivo é esta classe.

#include "orcamento/edicao_orcamento.h"

#include <QString>

namespace velquin {

// "Orçamento sem título" para "", senão o nome do arquivo sem a pasta.
QString NomeDoOrcamento(const QString& caminho);

// A cópia autossalva encontrada na partida, para ser oferecida de volta. Ilegível, ela não é
// apagada nem sobrescrita: muda de nome e fica na pasta, e Mensagem diz por quê e onde.
struct TCopiaAutossalva {
    enum class ESituacao { Nenhuma, Legivel, Ilegivel };
    ESituacao Situacao = ESituacao::Nenhuma;
    TOrcamento Orcamento; // Legivel
    QString Original;     // Legivel: o arquivo de que ela é cópia ("" sem título)
    QDateTime AlteradoEm; // Legivel
    QString Mensagem;     // Ilegivel
};
TCopiaAutossalva ProcurarCopiaAutossalva();
// O usuário não quis a cópia de volta.
void DescartarCopiaAutossalva();

class TCicloOrcamento {
public:
    TEdicaoOrcamento& Edicao() { return FEdicao; }
    const TEdicaoOrcamento& Edicao() const { return FEdicao; }
    const TOrcamento& Orcamento() const { return FEdicao.Orcamento(); }
    // O caminho absoluto do arquivo; "" enquanto o orçamento nunca foi salvo.
    const QString& Caminho() const { return FCaminho; }
    QString Nome() const { return NomeDoOrcamento(FCaminho); }
    // Onde os diálogos de arquivo abrem: a pasta do orçamento salvo, senão a última usada.
    QString PastaSugerida() const;
    // Há alterações que não estão no arquivo (um orçamento recuperado sempre tem).
    bool Alterado() const { return FEdicao.Alterado() || FRecuperado; }
    bool Recuperado() const { return FRecuperado; }
    // Verdadeiro enquanto o orçamento inteiro é trocado: o fim da troca não é uma edição, e quem
    // acompanha os recálculos não autossalva nem limpa o status por ele.
    bool Carregando() const { return FCarregando; }

    // Troca o orçamento inteiro. Sem "recuperado", a cópia autossalva de antes some.
    void Carregar(TOrcamento orcamento, const QString& caminho, bool recuperado);
    // Troca o orçamento sem mudar o arquivo nem virar alteração (a referência que chegou depois).
    void Substituir(TOrcamento orcamento);
    // Lê o arquivo inteiro sem mexer no orçamento aberto. Um arquivo que não existe mais sai dos
    // recentes.
    bool Ler(const QString& caminho, TOrcamento& lido, QString& mensagem) const;
    // O orçamento lido passa a ser o aberto, lembrado nos recentes e na pasta dos diálogos.
    void Aberto(TOrcamento lido, const QString& caminho);
    // Grava no arquivo atual (que precisa existir: senão, SalvarComo); em falha, nada muda.
    bool Salvar(QString& mensagem);
    // Grava noutro arquivo (sem extensão, ganha ".orcamento"); em falha, o arquivo de antes
    // continua o do orçamento.
    bool SalvarComo(const QString& caminho, QString& mensagem);
    // Depois de cada edição: com alterações, registra a edição na cópia autossalva (o diário, ou a
    // cópia inteira: autossalvo_orcamento.h); sem elas, a apaga.
    bool Autossalvar(QString& mensagem);
    // Ao fechar sem alterações a guardar: a cópia autossalva não é mais necessária.
    void Fechar();

private:
    TEdicaoOrcamento FEdicao;
    QString FCaminho;
    bool FRecuperado = false; // veio do autossalvo: difere do arquivo mesmo sem edição nova
    bool FCarregando = false;
};

} // namespace velquin
