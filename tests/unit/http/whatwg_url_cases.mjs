// Writes whatwg_url_cases.json beside this script: each input with the serialization a browser's
// URL parser gives it, or null when it refuses it. Run with Node 20 or later after changing the
// inputs:  node tests/unit/http/whatwg_url_cases.mjs
import { writeFileSync } from 'node:fs';

const inputs = [
  // scheme
  'example.com/page', '/page', '1http://a/', 'HTTPS://Example.COM', 'http:', 'http://', 'x:',
  ' \t http://a/b \n', 'ht\ntp://a/\tb',
  // host case, default and other ports
  'http://EXAMPLE.com', 'https://example.com:443/', 'http://example.com:80', 'http://example.com:0080/',
  'https://example.com:8443', 'http://example.com:65535/', 'http://example.com:65536/', 'http://example.com:8x/',
  'http://example.com:/', 'ws://a:80/', 'wss://a:443/', 'ftp://a:21/',
  // IPv4
  'http://192.168.0.1/', 'http://0x7f.1/', 'http://127.1/', 'http://2130706433/', 'http://0300.0250.1/',
  'http://1.2.3.4./', 'http://1.2.3.256/', 'http://1.2.3.4.5/', 'http://08/', 'http://0x/', 'http://a.b.c.0x/',
  'http://1.2.3.09/', 'http://4294967296/', 'http://foo.1a/',
  // IPv6
  'http://[::1]/', 'http://[2001:DB8:0:0:1:0:0:1]/', 'http://[0:0:0:0:0:0:0:0]/', 'http://[1:0:0:2::3:0]/',
  'http://[::ffff:192.168.0.1]:8080/', 'http://[::1.2.3.4]/', 'http://[1::2::3]/', 'http://[::1/',
  'http://[1:2:3:4:5:6:7:8:9]/', 'http://[::1.2.3]/', 'http://[::01.2.3.4]/',
  // domains through IDNA
  'https://B\u00fccher.example/', 'http://\u00df.de/', 'http://\uff45\uff58\uff41\uff4d\uff50\uff4c\uff45\uff0ecom/',
  'http://ex%41mple.com/', 'http://xn--a.com/', 'http://a..b/', 'http://-a-.com/', 'http://ab--c.com/',
  'http://a\u200db/', 'http://a%2fb/', 'http://a b/', 'http://a<b/', 'http://a^b/',
  'http://\u00ad/', 'http://\u05d0\u05d1.example/', 'http://\u05d0a.example/', 'http://xn--nxasmq6b.example/', 'http://%zz/', 'http://a%00b/',
  // user information
  'http://user:pa ss@h/', 'http://a@b@c/', 'http://@h/', 'http://u:@h/', 'http://:p@h/', 'http://%@h/',
  'http://user@/',
  // paths: spaces, backslashes, dots and encoding
  'http://h/a b', 'http://h\\a\\b', 'http://h/a/../b/./c', 'http://h/a/%2e%2E/b', 'http://h/a/..', 'http://h/./',
  'http://h/a^b{}|`"<>', 'http://h/\u00e9', 'http://h/%zz', 'http://h/a?b c\'d#e f`g',
  'http://h?x', 'http://h#y', 'http://h/?q=\u00e9&r=<>',
  // other schemes
  'mailto:Someone@Example.COM', 'data:text/plain,a b', 'data:a b ?x', 'javascript:alert(1)', 'urn:isbn:0451450523',
  'foo://Host/a\\b', 'foo://h:99/p', 'foo:///x', 'foo://', 'foo://:80/', 'web-app:/.//p', 'sc://\u00e9/',
  'sc://a b/', 'sc://%41/', 'sc://[::1]/', 'web+app:/x/../y',
  // file
  'file:///C|/x', 'file://localhost/a', 'file://host/C|/x', 'file:c:\\x', 'file:/a', 'file:', 'FILE://H/',
];

const cases = inputs.map((input) => {
  let href = null;
  try { href = new URL(input).href; } catch { href = null; }
  return { input, href };
});
writeFileSync(new URL('./whatwg_url_cases.json', import.meta.url), JSON.stringify(cases, null, 1) + '\n');
