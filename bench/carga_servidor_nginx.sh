#!/usr/bin/env bash
# CPU por requisição do serviço de referência contra o nginx servindo um arquivo estático do
# mesmo tamanho com o mesmo certificado, os dois sob a mesma carga: C clientes num processo à
# parte (carga_servidor_gerador), cada requisição numa conexão TLS nova com X25519, como o
# programa. Rodadas intercaladas (a ordem gira a cada rodada); o resumo dá a mediana das razões
# por rodada, com a faixa.
#
# Medidas (cada uma com a CPU de usuário + sistema de todos os processos de quem atende):
#   busca    POST da pesquisa "cimento" (insumos, PE, 2024-10, 20 por página): a lista fica no
#            cache, como as páginas que o cliente pede de novo;
#   fria     400 pesquisas distintas em rodízio (40 textos em 10 contextos), mais que o cache
#            guarda: cada uma monta a lista;
#   recusada a mesma POST da busca com "limite": 0, recusada (422) depois do token e antes da
#            busca;
#   mista    latência (p50, p99) de uma carga mista, em rodízio: buscas, páginas seguintes,
#            detalhes (composição, explodida, histórico, comparação), favoritos (verificar,
#            marcar de novo, listar, referências) e referências, com 8 e com 32 clientes; e
#            mista-login, a mesma com 2 logins entre os 32 pedidos (o custo dele é o PBKDF2);
#   nginx    GET de uma cópia da resposta da busca (e, para a fria e as mistas, de cada
#            resposta), com os mesmos cabeçalhos.
#
# Uso: bench/carga_servidor_nginx.sh            (RODADAS=5 REQUISICOES=4000 CLIENTES=8)
# NUCLEOS dá os núcleos (taskset) do serviço e do nginx, os mesmos para os dois (padrão 0-3);
# THREADS=N, as threads de E/S do serviço e os processos do nginx (padrão: um por núcleo de
# NUCLEOS). O gerador fica em NUCLEOS_GERADOR (padrão 4-11). REQUISICOES_MISTA (padrão 2 000)
# e CLIENTES_MISTA (padrão "8 32") valem para as mistas; MEDIDAS escolhe as medidas.
# Precisa do build Release (cmake --preset release) e do nginx: sem ele, instala o pacote
# nginx-light (como root, ou com sudo) só para esta comparação; o CI não precisa dele.
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RODADAS="${RODADAS:-5}"
REQUISICOES="${REQUISICOES:-4000}"
CLIENTES="${CLIENTES:-8}"
NUCLEOS="${NUCLEOS:-0-3}"
NUCLEOS_GERADOR="${NUCLEOS_GERADOR:-4-11}"
# Um processo ou thread por núcleo da lista ("0-3,6" → 5).
THREADS="${THREADS:-$(tr ',' '\n' <<<"$NUCLEOS" | awk -F- '{ n += NF == 2 ? $2 - $1 + 1 : 1 } END { print n }')}"
REQUISICOES_MISTA="${REQUISICOES_MISTA:-2000}"
CLIENTES_MISTA="${CLIENTES_MISTA:-8 32}"
BIN="$RAIZ/build/release/bin"

cmake --preset release >/dev/null
cmake --build --preset release --target servidor-referencia carga_servidor_gerador >/dev/null

if ! command -v nginx >/dev/null 2>&1; then
  echo "nginx ausente: instalando nginx-light (só para este benchmark)" >&2
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    nginx-light >/dev/null
fi
NGINX="$(command -v nginx || echo /usr/sbin/nginx)"

PASTA="$(mktemp -d)"
# Os processos do nginx que atendem rodam como www-data: a pasta servida precisa ser legível.
chmod 755 "$PASTA"
PID_SERVICO=""
PID_NGINX=""
encerrar() {
  [ -n "$PID_SERVICO" ] && kill "$PID_SERVICO" 2>/dev/null && wait "$PID_SERVICO" 2>/dev/null
  [ -n "$PID_NGINX" ] && kill "$PID_NGINX" 2>/dev/null && wait "$PID_NGINX" 2>/dev/null
  rm -rf "$PASTA"
}
trap encerrar EXIT

DADOS="$PASTA/dados"
SERVIDOR="${SERVIDOR:-$BIN/servidor-referencia}"
GERADOR_BIN="$BIN/carga_servidor_gerador"
GERADOR() { taskset -c "$NUCLEOS_GERADOR" "$GERADOR_BIN" "$@"; }
printf 'senha de carga\n' | "$SERVIDOR" --dados "$DADOS" --criar-usuario carga@exemplo.com >/dev/null
# O log do serviço vai para um arquivo, como o do nginx (uma linha por requisição nos dois).
taskset -c "$NUCLEOS" "$SERVIDOR" --dados "$DADOS" --porta 0 --threads "$THREADS" \
  >"$PASTA/porta" 2>"$PASTA/servico.log" &
PID_SERVICO=$!
for _ in $(seq 1 600); do
  grep -q '^porta: ' "$PASTA/porta" 2>/dev/null && break
  kill -0 "$PID_SERVICO" 2>/dev/null || { cat "$PASTA/servico.log" >&2; exit 1; }
  sleep 0.1
done
PORTA_SERVICO="$(sed -n 's/^porta: //p' "$PASTA/porta")"
CA="$DADOS/certificados/ca.pem"

# Uma requisição como o libcurl do programa a escreve: Host, os cabeçalhos do programa,
# Content-Length.
pedido() { # método caminho porta token corpo
  local cabecalhos="$1 $2 HTTP/1.1\r\nHost: 127.0.0.1:$3\r\nContent-Type: application/json\r\n"
  cabecalhos+="Accept: application/json\r\n"
  [ -n "$4" ] && cabecalhos+="Authorization: Bearer $4\r\n"
  [ "$1" = POST ] && cabecalhos+="Content-Length: ${#5}\r\n"
  printf "%b%s" "$cabecalhos\r\n" "$5"
}

# Os caminhos vêm de src/domain/caminhos_api.h, como no cliente e no serviço.
caminho() { python3 "$RAIZ/bench/caminhos_api.py" "$1"; }
CAMINHO_LOGIN="$(caminho CAMINHO_LOGIN)"
CAMINHO_INSUMOS="$(caminho CAMINHO_INSUMOS)"
CAMINHO_COMPOSICOES="$(caminho CAMINHO_COMPOSICOES)"
CAMINHO_REFERENCIAS="$(caminho CAMINHO_REFERENCIAS)"
CAMINHO_COMPOSICAO="$(caminho CAMINHO_COMPOSICAO)"
CAMINHO_COMPOSICAO_EXPLODIDA="$(caminho CAMINHO_COMPOSICAO_EXPLODIDA)"
CAMINHO_HISTORICO="$(caminho CAMINHO_HISTORICO)"
CAMINHO_COMPARAR="$(caminho CAMINHO_COMPARAR)"
CAMINHO_FAVORITOS_REFERENCIAS="$(caminho CAMINHO_FAVORITOS_REFERENCIAS)"
CAMINHO_FAVORITOS_VERIFICAR="$(caminho CAMINHO_FAVORITOS_VERIFICAR)"
CAMINHO_FAVORITOS_ADICIONAR="$(caminho CAMINHO_FAVORITOS_ADICIONAR)"
CAMINHO_FAVORITOS_LISTAR_INSUMOS="$(caminho CAMINHO_FAVORITOS_LISTAR_INSUMOS)"

pedido POST "$CAMINHO_LOGIN" "$PORTA_SERVICO" "" \
  '{"email":"carga@exemplo.com","senha":"senha de carga","versao":"1.1.4"}' >"$PASTA/login.http"
GERADOR --porta "$PORTA_SERVICO" --ca "$CA" --salvar "$PASTA/login.json" "$PASTA/login.http"
TOKEN="$(sed -n 's/.*"token":"\([0-9a-f]*\)".*/\1/p' "$PASTA/login.json")"

mkdir -p "$PASTA/www/fria" "$PASTA/www/mista" "$PASTA/pedidos/fria" "$PASTA/pedidos/nginx-fria" \
  "$PASTA/pedidos/mista" "$PASTA/pedidos/nginx-mista" "$PASTA/pedidos/mista-login" \
  "$PASTA/pedidos/nginx-mista-login"
chmod 755 "$PASTA/www" "$PASTA/www/fria" "$PASTA/www/mista"
corpo_busca() { # caminho nome estado referência limite
  local detalhe=""
  [ "$1" = "$CAMINHO_INSUMOS" ] && detalhe=',"detail":false'
  printf '{"nome":"%s","estado":"%s","pagina":1,"limite":%s,"regime":"TODOS"%s,"data_ref":"%s"}' \
    "$2" "$3" "$5" "$detalhe" "$4"
}

pedido POST "$CAMINHO_INSUMOS" "$PORTA_SERVICO" "$TOKEN" \
  "$(corpo_busca "$CAMINHO_INSUMOS" cimento PE 2024-10-01 20)" >"$PASTA/pedidos/busca.http"
pedido POST "$CAMINHO_INSUMOS" "$PORTA_SERVICO" "$TOKEN" \
  "$(corpo_busca "$CAMINHO_INSUMOS" cimento PE 2024-10-01 0)" >"$PASTA/pedidos/recusada.http"
GERADOR --porta "$PORTA_SERVICO" --ca "$CA" --salvar "$PASTA/www/busca.json" \
  "$PASTA/pedidos/busca.http"

PESQUISAS=(cimento "cimento portland" areia "tubo pvc" argamassa "concreto fck" tijolo
  "bloco ceramico" tinta telha porta janela fio cabo eletroduto registro joelho luva caixa
  pedreiro servente escavacao aterro brita "aco ca-50" forma laje piso revestimento
  impermeabilizacao chapisco reboco emboco pintura forro grade vidro disjuntor tomada lampada)
CONTEXTOS=("insumos PE 2024-10-01" "insumos PE 2024-09-01" "insumos SP 2021-12-01"
  "insumos BR 2021-12-01" "insumos MG 2021-12-01" "composicoes PE 2024-10-01"
  "composicoes PE 2024-09-01" "composicoes MG 2021-12-01" "composicoes SC 2024-02-01"
  "composicoes AL 2022-06-01")
n=0
for p in "${PESQUISAS[@]}"; do
  for c in "${CONTEXTOS[@]}"; do
    read -r tipo uf ref <<<"$c"
    n=$((n + 1))
    nome="$(printf '%03d' "$n")"
    rota="CAMINHO_${tipo^^}"
    pedido POST "${!rota}" "$PORTA_SERVICO" "$TOKEN" \
      "$(corpo_busca "${!rota}" "$p" "$uf" "$ref" 20)" \
      >"$PASTA/pedidos/fria/$nome.http"
    GERADOR --porta "$PORTA_SERVICO" --ca "$CA" --salvar "$PASTA/www/fria/$nome.json" \
      "$PASTA/pedidos/fria/$nome.http"
  done
done

# A carga mista: cada pedido é feito uma vez aqui (200, ou o script para), e a resposta vira o
# arquivo que o nginx serve no lugar dele.
n_mista=0
mista() { # caminho corpo
  n_mista=$((n_mista + 1))
  local nome
  nome="$(printf '%03d' "$n_mista")"
  pedido POST "$1" "$PORTA_SERVICO" "$TOKEN" "$2" >"$PASTA/pedidos/mista/$nome.http"
  GERADOR --porta "$PORTA_SERVICO" --ca "$CA" --salvar "$PASTA/www/mista/$nome.json" \
    "$PASTA/pedidos/mista/$nome.http"
}
codigos() { # arquivo quantos: os primeiros códigos de uma resposta de busca
  grep -o '"codigo":"[0-9]*"' "$1" | head -n "$2" | grep -o '[0-9]*'
}
mapfile -t INSUMOS_MISTA < <(codigos "$PASTA/www/busca.json" 6)
mapfile -t COMPOSICOES_MISTA < <(codigos "$PASTA/www/fria/006.json" 3)
favorito() { # código
  printf '{"tipo":"insumo","item_id":%s,"estado_id":16,"data_referencia":"2024-10-01"}' "$1"
}
# Os favoritos da conta, marcados antes de medir (marcar de novo devolve o mesmo número).
for c in "${INSUMOS_MISTA[@]}"; do
  pedido POST "$CAMINHO_FAVORITOS_ADICIONAR" "$PORTA_SERVICO" "$TOKEN" "$(favorito "$c")" \
    >"$PASTA/favorito.http"
  GERADOR --porta "$PORTA_SERVICO" --ca "$CA" --salvar "$PASTA/favorito.json" "$PASTA/favorito.http"
done
mista "$CAMINHO_REFERENCIAS" '{}'
for f in 001 012 023 034 045 056 067 078 089 100; do
  mista "$(sed -n '1s/^POST \([^ ]*\) .*/\1/p' "$PASTA/pedidos/fria/$f.http")" \
    "$(tail -n 1 "$PASTA/pedidos/fria/$f.http")"
done
mista "$CAMINHO_INSUMOS" "$(corpo_busca "$CAMINHO_INSUMOS" cimento PE 2024-10-01 20 | sed 's/"pagina":1/"pagina":2/')"
for c in "${COMPOSICOES_MISTA[@]}"; do
  mista "$CAMINHO_COMPOSICAO" \
    "{\"codigo\":\"$c\",\"estado\":\"PE\",\"regime\":\"TODOS\",\"data_ref\":\"2024-10-01\"}"
  mista "$CAMINHO_COMPOSICAO_EXPLODIDA" \
    "{\"codigo\":\"$c\",\"estado\":\"PE\",\"regime\":\"DESONERADO\",\"data_ref\":\"2024-10-01\"}"
done
for c in "${INSUMOS_MISTA[@]:0:3}"; do
  mista "$CAMINHO_HISTORICO" \
    "{\"codigo\":\"$c\",\"item\":\"insumo\",\"estado\":\"PE\",\"periodo\":\"1y\"}"
  mista "$CAMINHO_COMPARAR" \
    "{\"codigo\":\"$c\",\"item\":\"insumo\",\"estados\":\"PE,SP,MG\",\"data_ref\":\"2021-12-01\"}"
  mista "$CAMINHO_FAVORITOS_VERIFICAR" "$(favorito "$c")"
done
mista "$CAMINHO_FAVORITOS_ADICIONAR" "$(favorito "${INSUMOS_MISTA[0]}")"
mista "$CAMINHO_FAVORITOS_LISTAR_INSUMOS" '{"pagina":1,"limite":20,"regime":"DESONERADO"}'
mista "$CAMINHO_FAVORITOS_REFERENCIAS" '{}'
# Com logins: os mesmos pedidos e um login (o mesmo da partida) depois do 13.º.
cp "$PASTA/pedidos/mista/"*.http "$PASTA/pedidos/mista-login/"
cp "$PASTA/login.http" "$PASTA/pedidos/mista-login/013a.http"
cp "$PASTA/login.json" "$PASTA/www/mista/013a.json"
cp "$PASTA/login.http" "$PASTA/pedidos/mista-login/026a.http"
cp "$PASTA/login.json" "$PASTA/www/mista/026a.json"
chmod 644 "$PASTA/www/busca.json" "$PASTA/www/fria/"*.json "$PASTA/www/mista/"*.json

PORTA_NGINX="$(GERADOR --porta-livre)"
cat >"$PASTA/nginx.conf" <<EOF
worker_processes $THREADS;
pid $PASTA/nginx.pid;
error_log $PASTA/nginx-erros.log;
events { worker_connections 4096; }
http {
  access_log $PASTA/nginx-acessos.log;
  client_body_temp_path $PASTA/corpo;
  proxy_temp_path $PASTA/proxy;
  fastcgi_temp_path $PASTA/fastcgi;
  uwsgi_temp_path $PASTA/uwsgi;
  scgi_temp_path $PASTA/scgi;
  default_type application/json;
  server {
    listen 127.0.0.1:$PORTA_NGINX ssl;
    ssl_certificate $DADOS/certificados/servidor.pem;
    ssl_certificate_key $DADOS/certificados/servidor.key;
    ssl_protocols TLSv1.2 TLSv1.3;
    ssl_ecdh_curve X25519:prime256v1:secp384r1;
    root $PASTA/www;
  }
}
EOF
taskset -c "$NUCLEOS" "$NGINX" -p "$PASTA" -c "$PASTA/nginx.conf" -g 'daemon off;' &
PID_NGINX=$!
sleep 1
PIDS_NGINX="$PID_NGINX,$(pgrep -P "$PID_NGINX" | paste -sd,)"

pedido GET /busca.json "$PORTA_NGINX" "$TOKEN" "" >"$PASTA/pedidos/nginx.http"
for f in "$PASTA"/pedidos/fria/*.http; do
  pedido GET "/fria/$(basename "$f" .http).json" "$PORTA_NGINX" "$TOKEN" "" \
    >"$PASTA/pedidos/nginx-fria/$(basename "$f")"
done
for f in "$PASTA"/pedidos/mista-login/*.http; do
  nome="$(basename "$f" .http)"
  pedido GET "/mista/$nome.json" "$PORTA_NGINX" "$TOKEN" "" >"$PASTA/pedidos/nginx-mista-login/$nome.http"
  [ -f "$PASTA/pedidos/mista/$nome.http" ] && cp "$PASTA/pedidos/nginx-mista-login/$nome.http" \
    "$PASTA/pedidos/nginx-mista/"
done

medir() { # nome[:clientes] → cpu_us_por_req, p50_ms e p99_ms na linha
  local porta pids status=200 arquivos clientes="$CLIENTES" requisicoes="$REQUISICOES"
  if [[ "$1" == *:* ]]; then clientes="${1#*:}" requisicoes="$REQUISICOES_MISTA"; fi
  case "${1%%:*}" in
    busca) porta=$PORTA_SERVICO pids=$PID_SERVICO arquivos=("$PASTA/pedidos/busca.http") ;;
    fria) porta=$PORTA_SERVICO pids=$PID_SERVICO arquivos=("$PASTA"/pedidos/fria/*.http) ;;
    recusada) porta=$PORTA_SERVICO pids=$PID_SERVICO status=422
      arquivos=("$PASTA/pedidos/recusada.http") ;;
    nginx) porta=$PORTA_NGINX pids=$PIDS_NGINX arquivos=("$PASTA/pedidos/nginx.http") ;;
    nginx-fria) porta=$PORTA_NGINX pids=$PIDS_NGINX arquivos=("$PASTA"/pedidos/nginx-fria/*.http) ;;
    mista | mista-login | nginx-mista | nginx-mista-login)
      porta=$PORTA_SERVICO pids=$PID_SERVICO
      [[ "$1" == nginx* ]] && porta=$PORTA_NGINX pids=$PIDS_NGINX
      arquivos=("$PASTA/pedidos/${1%%:*}"/*.http) ;;
  esac
  [ -n "${REQUISICOES_AQUECIMENTO:-}" ] && requisicoes=$REQUISICOES_AQUECIMENTO
  GERADOR --porta "$porta" --ca "$CA" --clientes "$clientes" --requisicoes "$requisicoes" \
    --status "$status" --cpu "$pids" "${arquivos[@]}"
}

MISTAS=()
for c in $CLIENTES_MISTA; do
  MISTAS+=("mista:$c" "nginx-mista:$c" "mista-login:$c" "nginx-mista-login:$c")
done
read -r -a MEDIDAS <<<"${MEDIDAS:-busca nginx fria nginx-fria recusada ${MISTAS[*]}}"
# Aquecimento: páginas do sistema, caches do serviço, processos do nginx.
for m in "${MEDIDAS[@]}"; do REQUISICOES_AQUECIMENTO=400 medir "$m" >/dev/null; done

echo "CPU por requisição (µs), $CLIENTES clientes ($CLIENTES_MISTA nas mistas), $THREADS threads" \
  "(serviço) e processos (nginx) nos núcleos $NUCLEOS, gerador em $NUCLEOS_GERADOR," \
  "$REQUISICOES requisições por medida ($REQUISICOES_MISTA nas mistas):"
RESULTADOS="$PASTA/resultados"
: >"$RESULTADOS"
FALHAS=0
for r in $(seq 1 "$RODADAS"); do
  ordem=("${MEDIDAS[@]:$(((r - 1) % ${#MEDIDAS[@]}))}" "${MEDIDAS[@]:0:$(((r - 1) % ${#MEDIDAS[@]}))}")
  for m in "${ordem[@]}"; do
    # Uma medida com erros fica na saída (com o primeiro deles) e fora das razões.
    linha="$(medir "$m")" || {
      echo "rodada $r $m $linha"
      FALHAS=$((FALHAS + 1))
      continue
    }
    echo "rodada $r $m $linha"
    echo "$r $m $(sed -n 's/.*cpu_us_por_req=\([0-9.]*\).*/\1/p' <<<"$linha")" \
      "$(sed -n 's/.*p99_ms=\([0-9.]*\).*/\1/p' <<<"$linha")" >>"$RESULTADOS"
  done
done

# Mediana e faixa de uma coluna de números.
resumo() { sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
  printf "%.2f (%.2f–%.2f)", m, v[1], v[NR] }'; }
razoes() { # medida piso [coluna: 3 CPU, 4 p99]
  awk -v a="$1" -v b="$2" -v k="${3:-3}" '$2 == a { x[$1] = $k } $2 == b { y[$1] = $k }
    END { for (r in x) if (r in y) print x[r] / y[r] }' "$RESULTADOS" | resumo
}
cpu() { awk -v a="$1" -v k="${2:-3}" '$2 == a { print $k }' "$RESULTADOS" | resumo; }
tem() { grep -q " $1 " "$RESULTADOS"; }
echo
tem busca && tem nginx && echo "busca:    $(cpu busca) µs | nginx: $(cpu nginx) µs | razão $(razoes busca nginx) (meta ≤ 1,0)"
tem fria && tem nginx-fria && echo "fria:     $(cpu fria) µs | nginx: $(cpu nginx-fria) µs | razão $(razoes fria nginx-fria) (meta ≤ 1,2)"
tem recusada && tem nginx && echo "recusada: $(cpu recusada) µs | nginx: $(cpu nginx) µs | razão $(razoes recusada nginx)"
for c in $CLIENTES_MISTA; do
  for m in mista mista-login; do
    tem "$m:$c" && tem "nginx-$m:$c" && echo "$m, $c clientes: p99 $(cpu "$m:$c" 4) ms | nginx: $(cpu "nginx-$m:$c" 4) ms |" \
      "razão $(razoes "$m:$c" "nginx-$m:$c" 4) | CPU $(cpu "$m:$c") µs contra $(cpu "nginx-$m:$c") µs"
  done
done
[ "$FALHAS" -eq 0 ] || echo "medidas com erro (fora das razões): $FALHAS"
