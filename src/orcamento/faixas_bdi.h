#pragma once

// Os intervalos de referência de BDI ficam no arquivo de configurações, seção "FaixasBdi",
// chaves "Faixa1", "Faixa2"... cada uma com "Nome;20,34;22,12;25,00" (1.º quartil, médio e
// 3.º quartil): um escritório acrescenta os seus. Sem nenhuma válida, vem a que o programa traz.

#include "orcamento/bdi.h"

#include <vector>

namespace velquin {

inline const QString SECAO_FAIXAS_BDI = QStringLiteral("FaixasBdi");
// Mais que isso no arquivo é ignorado.
inline constexpr int MAXIMO_FAIXAS_BDI = 50;

// Nunca falha; não cria o arquivo. Linhas que não valem ficam de fora.
std::vector<TFaixaBdi> CarregarFaixasBdi();
// Lança ErroConfiguracoes (configuracoes.h) se não conseguir gravar.
void SalvarFaixasBdi(const std::vector<TFaixaBdi>& faixas);

// A linha de uma faixa no arquivo, e a leitura dela.
QString TextoFaixaConfiguracao(const TFaixaBdi& faixa);
bool LerFaixaConfiguracao(const QString& texto, TFaixaBdi& faixa);

} // namespace velquin
