#pragma once

// As configurações do usuário (TConfiguracoes) e as chaves avulsas no arquivo INI do programa:
// caminho, carga com os padrões e gravação atômica (configuracoes.cpp, sobre arquivo_ini.h).

#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace velquin {

struct TConfiguracoes {
    QString Estado = QStringLiteral("BR");
    int ResultadosPorPagina = 20;
    QString Regime = QStringLiteral("DESONERADO");
    QString Referencia = QStringLiteral("AUTOMATICA");
    QString AbaInicial = QStringLiteral("INSUMOS");
    bool CarregarInsumosAoIniciar = true;
    bool ConfirmarAoSair = false;

    bool operator==(const TConfiguracoes&) const = default;
};

// Falha ao gravar o arquivo de configurações; what() traz a mensagem em português (UTF-8).
class ErroConfiguracoes : public std::runtime_error {
public:
    explicit ErroConfiguracoes(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), FMensagem(mensagem) {}
    const QString& Mensagem() const { return FMensagem; }

private:
    QString FMensagem;
};

// Pasta do programa: pasta de dados do usuário + "/VelquinConsulta".
QString PastaAplicacao();
// Arquivo de configurações: PastaAplicacao() + "/VelquinConsulta.cfg".
QString CaminhoConfiguracoes();

// Na partida: apaga os temporários de gravações interrompidas ("VelquinConsulta.cfg.XXXXXX").
void RemoverTemporariosConfiguracoes();

// Nunca falha: o que faltar ou não puder ser lido vem com o valor padrão. Não cria o arquivo.
void CarregarConfiguracoes(TConfiguracoes& configuracoes);
// Grava todos os campos (gravação atômica); lança ErroConfiguracoes se falhar.
void SalvarConfiguracoes(const TConfiguracoes& configuracoes);

// Chaves avulsas (seção "Login", seção "Servico"). Nomes sem diferença de maiúsculas.
QString LerChave(const QString& secao, const QString& chave, const QString& padrao = {});
bool LerChaveBooleana(const QString& secao, const QString& chave, bool padrao);

// Uma mudança de chave: um valor a gravar ou, sem valor, a chave a apagar.
struct TMudancaChave {
    QString Secao;
    QString Chave;
    std::optional<QString> Valor;

    static TMudancaChave Texto(const QString& secao, const QString& chave, const QString& valor);
    static TMudancaChave Booleana(const QString& secao, const QString& chave, bool valor);
    static TMudancaChave Apagar(const QString& secao, const QString& chave);
};
// Todas as mudanças numa gravação só (atômica): nenhum estado intermediário chega ao disco.
// Se nada mudou (só apagar o que não existe), o arquivo não é criado nem reescrito. Lança
// ErroConfiguracoes se falhar.
void GravarChaves(const QList<TMudancaChave>& mudancas);
// Uma chave só, do mesmo modo.
void GravarChave(const QString& secao, const QString& chave, const QString& valor);
void GravarChaveBooleana(const QString& secao, const QString& chave, bool valor);
void ApagarChave(const QString& secao, const QString& chave);

} // namespace velquin
