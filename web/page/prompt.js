// A line of text the game asks of the player (its name for the daily board, say), typed
// into a field of the page: a phone raises its keyboard only for such a field, never for the
// canvas. The game opens and closes it (src/platform/web/WebTextPrompt) and takes the answer
// once a frame. Keys typed here stay here: the game would take them for its own controls.
(function () {
  const form = document.getElementById('prompt');
  const title = document.getElementById('prompt-title');
  const field = document.getElementById('prompt-text');
  const problem = document.getElementById('prompt-problem');
  const prompt = { answer: 0, text: '', shown: false };
  Module.textPrompt = prompt;

  prompt.open = function (heading, text) {
    title.textContent = heading;
    field.value = text;
    problem.textContent = '';
    prompt.answer = 0;
    prompt.shown = true;
    form.hidden = false;
    // Where the browser allows it this raises the keyboard at once; elsewhere (iOS wants a
    // tap of the field itself) the field is large and plain to tap.
    field.focus();
  };
  prompt.close = function () {
    prompt.shown = false;
    form.hidden = true;
    field.blur();
  };
  prompt.problem = function (text) {
    problem.textContent = text;
    field.focus();
  };
  function answer(kind) {
    prompt.text = field.value;
    prompt.answer = kind;
  }
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    answer(1);
  });
  field.addEventListener('input', () => { problem.textContent = ''; });
  document.getElementById('prompt-cancel').addEventListener('click', () => answer(2));
  for (const type of ['keydown', 'keypress', 'keyup']) {
    form.addEventListener(type, (event) => event.stopPropagation());
  }
})();
