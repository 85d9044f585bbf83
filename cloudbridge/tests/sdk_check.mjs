// The accounts and database service's own JavaScript client (npm "firebase", pinned in
// third_party/firebase and installed by scripts/install-deps) against cloudbridge-service over
// a PostgreSQL that this check starts itself: Auth pointed at the service with
// connectAuthEmulator for sign-up, sign-in, refresh, profile, password change, reset mail,
// deletion, anonymous sign-in and the error codes; then the records through the database's REST
// form with the client's ID token (lists and scalars as the cases of list_cases.json read), and
// the end of sessions as the client sees it.
// usage: node sdk_check.mjs SERVICE_PROGRAM POSTGRES_FIXTURE; exit 77 (skipped) without the client.
import { spawn, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync, chmodSync, mkdirSync, readdirSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";

const [program, fixture] = process.argv.slice(2);
const deps = join(process.env.KAV_DEPS_DIR || join(process.env.HOME, ".cache", "kav-deps"), "firebase");
if (!existsSync(join(deps, "node_modules", "firebase", "package.json"))) {
  console.log(`skipped: the client is not installed in ${deps} (scripts/install-deps installs it)`);
  process.exit(77);
}
const require = createRequire(join(deps, "package.json"));
const { initializeApp, deleteApp } = require("firebase/app");
const auth = require("firebase/auth");

const failures = [];
const check = (condition, what) => { if (!condition) failures.push(what); };
const codeOf = async (promise) => { try { await promise; return "ok"; } catch (error) { return error.code; } };

const work = mkdtempSync(join(tmpdir(), "cloudbridge-sdk-"));
const pgDir = join(work, "pg");
// Stopped by the fixture once this process has gone, however it went.
spawnSync(fixture, ["start", pgDir, String(process.pid)], { stdio: "inherit" });
const conninfo = readFileSync(join(pgDir, "conninfo"), "utf8").trim();
spawnSync("psql", [conninfo + " dbname=postgres", "-qc", "CREATE DATABASE sdk_tests"]);
writeFileSync(join(work, "token.key"), "sdk-check-token-key-of-32-bytes-or-more");
writeFileSync(join(work, "api.key"), "sdk-api-key");
mkdirSync(join(work, "spool"));
writeFileSync(join(work, "sendmail"), `#!/bin/sh\ncat > "${work}/spool/$(date +%s%N).eml"\n`);
chmodSync(join(work, "sendmail"), 0o700);
// Sent SIGTERM once this process ends, however it ends.
const service = spawn("setpriv", ["--pdeathsig", "TERM", "--", program, "--database", conninfo + " dbname=sdk_tests",
  "--token-key-file", join(work, "token.key"), "--api-key-file", join(work, "api.key"), "--sendmail",
  join(work, "sendmail"), "--project-id", "demo-project"], { stdio: ["ignore", "pipe", "pipe"] });
// A stop from outside ends what the check started, as its end does.
for (const [name, number] of [["SIGTERM", 15], ["SIGINT", 2]]) {
  process.on(name, () => {
    service.kill("SIGTERM");
    spawnSync(fixture, ["stop", pgDir]);
    rmSync(work, { recursive: true, force: true });
    process.exit(128 + number);
  });
}
let log = "";
service.stderr.on("data", (data) => { log += data; });
const base = await new Promise((resolve) => {
  createInterface({ input: service.stdout }).once("line", (line) => resolve(line.replace("listening on ", "")));
});

async function records(method, path, token, body) {
  const answer = await fetch(`${base}/${path}.json?auth=${encodeURIComponent(token)}`, {
    method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body),
  });
  return { status: answer.status, value: await answer.json() };
}

async function refreshWith(refreshToken) {
  const answer = await fetch(`${base}/securetoken.googleapis.com/v1/token?key=sdk-api-key`, {
    method: "POST", headers: { "Content-Type": "application/x-www-form-urlencoded" },
    body: new URLSearchParams({ grant_type: "refresh_token", refresh_token: refreshToken }),
  });
  return (await answer.json()).error?.message ?? "ok";
}

const app = initializeApp({ apiKey: "sdk-api-key", projectId: "demo-project", authDomain: "demo-project.example.invalid" });
try {
  const a = auth.initializeAuth(app, { persistence: auth.inMemoryPersistence });
  auth.connectAuthEmulator(a, base, { disableWarnings: true });

  const made = await auth.createUserWithEmailAndPassword(a, "sdk@example.org", "password-1");
  check(made.user.uid.length === 28 && made.user.email === "sdk@example.org" && !made.user.isAnonymous,
    `sign-up gives the account: ${made.user.uid} ${made.user.email}`);
  const first = await made.user.getIdTokenResult();
  check(first.claims.sub === made.user.uid && first.signInProvider === "password" && first.claims.aud === "demo-project",
    `the ID token reads as a JWT: ${JSON.stringify(first.claims)}`);
  const refreshed = await made.user.getIdToken(true);
  check(refreshed !== first.token && (await made.user.getIdTokenResult()).claims.sub === made.user.uid, "a forced refresh");
  await auth.updateProfile(made.user, { displayName: "SDK Reader" });
  await made.user.reload();
  check(made.user.displayName === "SDK Reader", `the profile name: ${made.user.displayName}`);

  const uid = made.user.uid, notes = `authenticated-users/${uid}/notes`;
  let token = await made.user.getIdToken();
  let put = await records("PUT", `${notes}/n1`, token, { text: "one", verse: "10" });
  check(put.status === 200 && put.value.text === "one", `a record through the REST form: ${JSON.stringify(put)}`);
  await records("PUT", `${notes}/n2`, token, { text: "two", verse: "20" });
  let got = await records("GET", `${notes}/n1`, token);
  check(got.status === 200 && got.value.verse === "10", `the record's own path: ${JSON.stringify(got)}`);
  const firstOnly = await fetch(`${base}/${notes}.json?auth=${encodeURIComponent(token)}&orderBy=%22verse%22&limitToFirst=1`);
  check(JSON.stringify(Object.keys(await firstOnly.json())) === '["n1"]', "limitToFirst=1 gives one record");
  check((await records("GET", `authenticated-users/someone-else/notes`, token)).status === 401, "another account's records");

  const oldToken = token, oldRefresh = made.user.refreshToken;
  await auth.updatePassword(made.user, "password-2");
  check((await records("GET", notes, oldToken)).status === 401, "the ID token before a password change is refused");
  check(await refreshWith(oldRefresh) === "TOKEN_EXPIRED", "its refresh token has expired");
  token = await made.user.getIdToken();
  check((await records("GET", notes, token)).status === 200, "the client goes on with the tokens of the change");

  await auth.signOut(a);
  const codes = {
    wrongPassword: await codeOf(auth.signInWithEmailAndPassword(a, "sdk@example.org", "password-1")),
    unknownAddress: await codeOf(auth.signInWithEmailAndPassword(a, "nobody@example.org", "password-1")),
    weakPassword: await codeOf(auth.createUserWithEmailAndPassword(a, "weak@example.org", "12345")),
    addressTaken: await codeOf(auth.createUserWithEmailAndPassword(a, "sdk@example.org", "password-3")),
  };
  check(codes.wrongPassword === "auth/invalid-credential" && codes.unknownAddress === "auth/invalid-credential" &&
    codes.weakPassword === "auth/weak-password" && codes.addressTaken === "auth/email-already-in-use",
    `the error codes: ${JSON.stringify(codes)}`);
  check(await codeOf(auth.sendPasswordResetEmail(a, "sdk@example.org")) === "ok", "a reset mail is asked for");
  // The mail goes out after the answer.
  const mailed = async () => {
    for (const deadline = Date.now() + 60000; Date.now() < deadline; await new Promise((r) => setTimeout(r, 10))) {
      const mails = readdirSync(join(work, "spool")).map((name) => readFileSync(join(work, "spool", name), "utf8"));
      if (mails.some((mail) => mail.startsWith("To: sdk@example.org\n"))) return true;
    }
    return false;
  };
  check(await mailed(), "and sent");
  check(await codeOf(auth.sendPasswordResetEmail(a, "nobody@example.org")) === "ok", "alike for an unknown address");

  const back = await auth.signInWithEmailAndPassword(a, "sdk@example.org", "password-2");
  check(back.user.uid === uid && back.user.displayName === "SDK Reader", "a sign-in with the new password");
  const lastToken = await back.user.getIdToken(), lastRefresh = back.user.refreshToken;
  await auth.deleteUser(back.user);
  check(a.currentUser === null, "the deletion signs out");
  check((await records("GET", notes, lastToken)).status === 401, "the deleted account's ID token reads nothing");
  check(await refreshWith(lastRefresh) === "USER_NOT_FOUND", "its refresh token finds no account");
  check(await codeOf(auth.signInWithEmailAndPassword(a, "sdk@example.org", "password-2")) === "auth/invalid-credential",
    "nor does a sign-in");

  const guest = await auth.signInAnonymously(a);
  check(guest.user.isAnonymous && guest.user.email === null && guest.user.uid.length === 28, "an anonymous sign-in");
  const guestToken = await guest.user.getIdTokenResult();
  check(guestToken.signInProvider === "anonymous", `its token says so: ${guestToken.signInProvider}`);
  put = await records("PUT", `users/${guest.user.uid}`, guestToken.token, { registered: "yes" });
  check(put.status === 200, "an anonymous registration record");

  // Lists and scalars as the protocol reads them: the cases the wire check runs too, each on a
  // node of its own, then the owned node's own level.
  const canonical = (value) => JSON.stringify(value, (key, item) => item && typeof item === "object" && !Array.isArray(item)
    ? Object.fromEntries(Object.entries(item).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))) : item);
  const same = (answer, status, value) => answer.status === status && canonical(answer.value) === canonical(value);
  const at = (node, path) => (path ? `${node}/${path}` : node);
  const { cases } = JSON.parse(readFileSync(new URL("list_cases.json", import.meta.url), "utf8"));
  let listed = 0;
  for (const [number, { what, writes, reads }] of cases.entries()) {
    const node = `authenticated-users/${guest.user.uid}/lists/${number}`;
    for (const [method, path, body, answered] of writes) {
      const answer = await records(method, at(node, path), guestToken.token, method === "DELETE" ? undefined : body);
      check(same(answer, 200, answered), `${what}: ${method} ${JSON.stringify(path)}: ${JSON.stringify(answer)}`);
    }
    for (const [path, query, expected] of reads) {
      const text = Object.entries(query).map(([name, v]) => `&${name}=${encodeURIComponent(JSON.stringify(v))}`).join("");
      const answer = await fetch(`${base}/${at(node, path)}.json?auth=${encodeURIComponent(guestToken.token)}${text}`);
      const read = { status: answer.status, value: await answer.json() };
      check(same(read, 200, expected), `${what}: GET ${JSON.stringify(path)} ${JSON.stringify(query)}: ` +
        `${JSON.stringify(read)}, not ${JSON.stringify(expected)}`);
      ++listed;
    }
  }
  for (const [method, body, expected] of [["PUT", 5, 5], ["PUT", [1, null, 3], [1, null, 3]], ["PUT", "x", "x"],
    ["PATCH", { a: 1 }, { a: 1 }]]) {
    const answer = await records(method, `users/${guest.user.uid}`, guestToken.token, body);
    const read = await records("GET", `users/${guest.user.uid}`, guestToken.token);
    check(same(answer, 200, expected) && same(read, 200, expected),
      `${method} ${JSON.stringify(body)} at the owned node: ${JSON.stringify(answer)}, then ${JSON.stringify(read)}`);
  }
  check(listed > 0, "the list cases were read");
} catch (error) {
  failures.push(`broke off: ${error.code ?? ""} ${error.message}`);
} finally {
  await deleteApp(app).catch(() => {});
  service.kill("SIGTERM");
  await new Promise((resolve) => service.once("exit", resolve));
  spawnSync(fixture, ["stop", pgDir]);
  rmSync(work, { recursive: true, force: true });
}
if (failures.length) {
  console.log(failures.map((f) => "FAILED: " + f).join("\n") + "\nservice log:\n" + log);
  process.exit(1);
}
console.log("the client works against the service");
