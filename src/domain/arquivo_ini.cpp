#include "domain/arquivo_ini.h"

#include <QStringDecoder>

namespace velquin {

namespace {

const QByteArray BOM_UTF8("\xEF\xBB\xBF");

// Quebras de linha num valor criariam chaves ou seções novas na próxima leitura.
QString SemQuebras(QString texto) {
    texto.remove(QLatin1Char('\r'));
    texto.remove(QLatin1Char('\n'));
    return texto;
}

bool EhCabecalho(const QString& linha, QString& nome) {
    const QString aparada = linha.trimmed();
    if (!aparada.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype fecha = aparada.indexOf(QLatin1Char(']'));
    if (fecha < 0)
        return false;
    nome = aparada.mid(1, fecha - 1).trimmed();
    return true;
}

bool MesmoNome(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Windows-1252: todo byte vira um caractere, então nada do arquivo se perde. De 0x80 a 0x9F
// ficam os caracteres próprios da página; os cinco sem definição viram os controles de mesmo
// código, como o próprio Windows faz. O resto coincide com o Latin-1.
QString DeWindows1252(const QByteArray& bytes) {
    static constexpr char16_t FAIXA_80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString texto(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        texto[i] =
            byte >= 0x80 && byte < 0xA0 ? QChar(FAIXA_80[byte - 0x80]) : QChar(char16_t(byte));
    }
    return texto;
}

// UTF-8 quando o arquivo é UTF-8 válido; senão o texto de um programa do Windows.
QString DecodificarTexto(const QByteArray& corpo) {
    // O BOM do arquivo já saiu; o decodificador não pode comer um segundo, senão a ida e volta
    // muda o texto a cada gravação.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString texto = utf8.decode(corpo);
    return utf8.hasError() ? DeWindows1252(corpo) : texto;
}

} // namespace

bool TArquivoIni::Interpretar(const QByteArray& bytes, TArquivoIni& arquivo) {
    arquivo = TArquivoIni();
    QByteArray corpo = bytes;
    const bool bom = corpo.startsWith(BOM_UTF8);
    if (bom)
        corpo.remove(0, BOM_UTF8.size());
    // Texto não tem byte nulo: é um binário, um UTF-16 ou blocos zerados por uma queda, e
    // lido como texto e regravado estragaria o que outro programa escreveu.
    if (corpo.contains('\0'))
        return false;
    const QString texto = DecodificarTexto(corpo);

    arquivo.FBom = bom;
    const qsizetype primeiraQuebra = corpo.indexOf('\n');
    if (primeiraQuebra > 0 && corpo.at(primeiraQuebra - 1) == '\r')
        arquivo.FFimLinha = "\r\n";

    QList<QString> linhas = texto.split(QLatin1Char('\n'));
    // Todos os CR do fim: com um só, "k=v\r\r" perderia um CR a cada gravação e o valor lido
    // mudaria sem o usuário mexer.
    for (QString& linha : linhas) {
        while (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
    }
    // As linhas em branco no fim de cada bloco são refeitas na gravação.
    for (const QString& linha : linhas) {
        QString nome;
        if (EhCabecalho(linha, nome)) {
            arquivo.FSecoes.append({nome, linha, {}});
            continue;
        }
        if (arquivo.FSecoes.isEmpty()) {
            arquivo.FPreambulo.append(linha);
            continue;
        }
        TLinha item{linha, {}, {}};
        const QString aparada = linha.trimmed();
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        const bool comentario =
            aparada.startsWith(QLatin1Char(';')) || aparada.startsWith(QLatin1Char('#'));
        if (igual >= 0 && !comentario) {
            item.Chave = linha.left(igual).trimmed();
            item.Valor = linha.mid(igual + 1);
        }
        arquivo.FSecoes.last().Linhas.append(item);
    }
    return true;
}

QByteArray TArquivoIni::Bytes() const {
    QList<QList<QString>> blocos;
    auto semBrancosNoFim = [](QList<QString> linhas) {
        while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
            linhas.removeLast();
        return linhas;
    };
    const QList<QString> preambulo = semBrancosNoFim(FPreambulo);
    if (!preambulo.isEmpty())
        blocos.append(preambulo);
    for (const TSecao& secao : FSecoes) {
        QList<QString> linhas{secao.Cabecalho};
        for (const TLinha& linha : secao.Linhas)
            linhas.append(linha.Texto);
        blocos.append(semBrancosNoFim(linhas));
    }

    QByteArray saida = FBom ? BOM_UTF8 : QByteArray();
    for (qsizetype i = 0; i < blocos.size(); ++i) {
        if (i > 0)
            saida += FFimLinha;
        for (const QString& linha : blocos.at(i))
            saida += linha.toUtf8() + FFimLinha;
    }
    return saida;
}

TArquivoIni::TSecao* TArquivoIni::Secao(const QString& nome) {
    for (TSecao& secao : FSecoes) {
        if (MesmoNome(secao.Nome, nome))
            return &secao;
    }
    return nullptr;
}

const TArquivoIni::TSecao* TArquivoIni::Secao(const QString& nome) const {
    return const_cast<TArquivoIni*>(this)->Secao(nome);
}

std::optional<QString> TArquivoIni::Valor(const QString& secao, const QString& chave) const {
    const TSecao* s = Secao(secao);
    if (s == nullptr)
        return std::nullopt;
    for (const TLinha& linha : s->Linhas) {
        if (!linha.Chave.isEmpty() && MesmoNome(linha.Chave, chave))
            return linha.Valor;
    }
    return std::nullopt;
}

void TArquivoIni::Gravar(const QString& secao, const QString& chave, const QString& valor) {
    const QString nomeSecao = SemQuebras(secao);
    const QString nomeChave = SemQuebras(chave);
    const QString limpo = SemQuebras(valor);
    TSecao* s = Secao(nomeSecao);
    if (s == nullptr) {
        FSecoes.append({nomeSecao, QLatin1Char('[') + nomeSecao + QLatin1Char(']'), {}});
        s = &FSecoes.last();
    }
    for (TLinha& linha : s->Linhas) {
        if (!linha.Chave.isEmpty() && MesmoNome(linha.Chave, nomeChave)) {
            // A grafia da chave no arquivo fica como estava.
            linha.Valor = limpo;
            linha.Texto = linha.Chave + QLatin1Char('=') + limpo;
            return;
        }
    }
    // Chave nova: depois da última linha não branca da seção.
    qsizetype posicao = s->Linhas.size();
    while (posicao > 0 && s->Linhas.at(posicao - 1).Texto.trimmed().isEmpty())
        --posicao;
    s->Linhas.insert(posicao, {nomeChave + QLatin1Char('=') + limpo, nomeChave, limpo});
}

bool TArquivoIni::Apagar(const QString& secao, const QString& chave) {
    TSecao* s = Secao(secao);
    if (s == nullptr)
        return false;
    // Todas as repetições: senão a leitura seguinte acharia a próxima e nada pareceria apagado.
    const qsizetype antes = s->Linhas.size();
    s->Linhas.removeIf([&](const TLinha& linha) {
        return !linha.Chave.isEmpty() && MesmoNome(linha.Chave, chave);
    });
    return s->Linhas.size() != antes;
}

} // namespace velquin
