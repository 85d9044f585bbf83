// Reads one answer of the stand-in with the chat service's own client: argv[2] is the base
// address, argv[3] "stream" or "whole". Writes one JSON line: {"text": ...} with the text of
// the answer, or {"status": ..., "message": ...} with the service's error.
const OpenAI = require('openai');

async function main() {
  const client = new OpenAI({ apiKey: 'test-key', baseURL: process.argv[2], maxRetries: 0, timeout: 10000 });
  const request = { model: 'gpt-4o-mini', messages: [{ role: 'user', content: 'Explain John 1:1.' }] };
  try {
    let text = '';
    if (process.argv[3] === 'stream') {
      const stream = await client.chat.completions.create({ ...request, stream: true });
      for await (const chunk of stream) text += chunk.choices[0]?.delta?.content ?? '';
    } else {
      const answer = await client.chat.completions.create(request);
      text = answer.choices[0].message.content;
    }
    process.stdout.write(JSON.stringify({ text }) + '\n');
  } catch (error) {
    process.stdout.write(JSON.stringify({ status: error.status ?? 0, message: error.error?.message ?? String(error.message) }) + '\n');
  }
}
main();
